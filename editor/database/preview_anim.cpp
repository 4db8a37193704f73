/*
 * Keeps one shared preview stepper and a has-steps flag; the RESET_PROGRAMS reset puts both back
 * to start-up values.
 */
#include "editor/database/preview_anim.h"

#include "platform/core/process_reset.h"

namespace {

AnimPlayer g_PreviewAnim;
int g_bPreviewSteps = 0;

const ProcessResetPart kResetPreviewAnim(RESET_PROGRAMS, [] {
  g_PreviewAnim = AnimPlayer();
  g_bPreviewSteps = 0;
});

}  // namespace

AnimPlayer& PreviewAnim() { return g_PreviewAnim; }

void InstallPreviewSteps(const VECTOR_CLASS<AnimPattern>& patterns) {
  g_PreviewAnim.SetPatterns(patterns);
  // An empty list clears the flag.
  g_bPreviewSteps = patterns.empty() ? 0 : 1;
}

int PreviewHasSteps() { return g_bPreviewSteps; }
