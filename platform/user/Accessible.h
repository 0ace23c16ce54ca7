// What the window layer tells a screen reader of its windows beyond their kind and text.
// Internal to platform/user.
#pragma once

#include "platform/core/WinTypes.h"

namespace platform::user {

// Gives each control that shows no text of its own (an edit box, a trackbar) the label that
// names it: the text static before it in the dialog's order that stands nearest above it
// or to its left, with nothing but unlabelled controls between them. One label names one
// control. Runs once the dialog's controls exist.
void LabelControls(HWND dialog);
// A message box: a screen reader reads it out, text and all, when it opens.
void MarkAlert(HWND box);

}  // namespace platform::user
