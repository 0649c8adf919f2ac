// The platform's own window classes, registered under SYSTEM on first use.
#include "win16/controls/controls.h"
#include "win16/user/internal.h"
#include "win16/user/mdi_internal.h"
#include "win16/user/menu_internal.h"

namespace win16::user {

void RegisterSystemClasses() {
    RegisterMdiClasses();
    RegisterBuiltinControls();
    RegisterMenuClasses();
}

}  // namespace win16::user
