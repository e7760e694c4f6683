#include "platform/real/core/XdgAutostart.h"

namespace platform {

QString XdgAutostartLoadLine() { return {}; }

} // namespace platform
