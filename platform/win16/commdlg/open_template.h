// The open-file dialog's template (open_template.cpp).
#pragma once

#include "win16/commdlg/commdlg.h"
#include "win16/user/resource_formats.h"

#include <optional>

namespace win16::commdlg {

// The built-in dialog: labels, file name, files, directory text and folders, file types,
// drives, OK, Cancel, Help and the read-only box.
DialogTemplate BuiltInTemplate();
// The program's template named by lpTemplateName in hInstance; nothing, with `error` set
// (CDERR_FINDRESFAILURE, CDERR_LOADRESFAILURE), when it cannot be read.
std::optional<DialogTemplate> ProgramTemplate(const OPENFILENAME& ofn, DWORD& error);

}  // namespace win16::commdlg
