// Command ids the framework itself handles or sends.
#pragma once

#include "platform/core/WinTypes.h"

// F1 sends this command to the main window; CWinApp::OnHelp is its standard handler.
constexpr UINT ID_HELP = 0xE146;  // 57670
