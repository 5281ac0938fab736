// Everything the program uses of the window layer.
#pragma once

#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/Gdi.h"
#include "platform/Language.h"
#include "platform/MessageMap.h"
#include "platform/String.h"
#include "platform/WinTypes.h"
#include "platform/Wnd.h"
