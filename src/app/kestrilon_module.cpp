/*
 * Fills one descriptor with what the platform needs to start the program, and registers it.
 */
#include "app/kestrilon_module.h"

#include "app/group_icon_app.h"
#include "res/resources.h"
#include "win16/host.h"

bool RegisterKestrilonModule()
{
    win16::ModuleDesc desc;
    desc.name = kKestrilonModuleName;
    desc.resources = KestrilonModuleResources();
    desc.winMain = &KestrilonWinMain;
    // Set every field before this; the descriptor is given away here.
    return win16::RegisterModule(std::move(desc));
}
