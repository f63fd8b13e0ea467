/*
 * Keeps which platform table is in force: one set by SetPlatform, else the native one.
 */
#include "platform/platform.h"

namespace velmora::vatix {

namespace {
const PlatformOps* current = nullptr;
}  // namespace

const PlatformOps& Platform() { return current ? *current : NativePlatform(); }

void SetPlatform(const PlatformOps* ops) { current = ops; }

}  // namespace velmora::vatix
