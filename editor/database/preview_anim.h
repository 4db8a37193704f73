// The editor's one animation preview stepper, shared by the character- and
// effect-animation pages (and the skill page): each installs its own step
// list when a command reaches it, so the stepper plays what the page that
// handled the last command built.
#pragma once

#include "datamodel/anim.h"

// The shared stepper; empty at start-up.
AnimPlayer& PreviewAnim();
// Replaces the stepper's patterns (pattern, step and tick back to 0).
void InstallPreviewSteps(const VECTOR_CLASS<AnimPattern>& patterns);
// 1 once steps were installed.
int PreviewHasSteps();
