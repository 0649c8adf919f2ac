// The system icons (IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK).
#pragma once

#include "win16/types.h"

namespace win16::shell {

// The shared icon of that IDI_* number, 0 for any other number.
HICON SystemIcon(WORD id);

}  // namespace win16::shell
