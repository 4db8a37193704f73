// The editor's message loop and its idle step.
#pragma once

// Runs until WM_QUIT; gives its exit code.
int RunMessageLoop();
// One idle step; always 1.
int IdleProc();
