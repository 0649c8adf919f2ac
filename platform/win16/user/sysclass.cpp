// The platform's own window classes, registered under SYSTEM on first use.
#include "win16/user/internal.h"

namespace win16::user {

// MDI (mdi.cpp) registers "MDIClient" here when it is linked in.
void RegisterMdiClasses() __attribute__((weak));

void RegisterSystemClasses() {
    if (RegisterMdiClasses)
        RegisterMdiClasses();
}

}  // namespace win16::user
