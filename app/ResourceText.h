// The program's texts come from the string table of res/, each whole sentence one entry.
#pragma once

#include "platform/String.h"

// String `id` of the string table; empty when there is none.
inline CString ResourceText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}
