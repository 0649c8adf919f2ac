/*
 * Compiles the resources on the first call and keeps them.
 */
#include "res/resources.h"

const std::vector<win16::Resource>& KestrilonModuleResources() {
    static const std::vector<win16::Resource> resources = KestrilonResources();
    return resources;
}
