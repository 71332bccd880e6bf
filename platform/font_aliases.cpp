#include "platform/font_aliases.h"

#include <fontconfig/fontconfig.h>

namespace pathedit {

bool LoadFontAliases(const QByteArray& fontconfigXml)
{
    if (!FcInit()) return false;
    return FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                          reinterpret_cast<const FcChar8*>(fontconfigXml.constData()),
                                          FcTrue) == FcTrue;
}

}  // namespace pathedit
