// The dialog framework the application is written against: the application object
// and entry, message maps, windows, dialogs, controls, device contexts, data exchange.
#pragma once

#include "platform/framework/AppEntry.h"
#include "platform/framework/CmdTarget.h"
#include "platform/framework/CommandIds.h"
#include "platform/framework/DC.h"
#include "platform/framework/DataExchange.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/Edit.h"
#include "platform/framework/MemoryException.h"
#include "platform/framework/MessageMap.h"
#include "platform/framework/Object.h"
#include "platform/framework/SliderCtrl.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
