// The texts of the game model's exceptions for the user's error messages.
//
// The game model's exceptions derive from no standard class; this teaches
// the window layer's error report to show their message. Safe to call any
// number of times; the first call installs it.
//
// Call it on the user-interface thread, like every change to the error report
// (error_report.h).
#pragma once

void InstallErrorTexts();
