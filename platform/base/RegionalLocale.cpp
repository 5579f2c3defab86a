#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <string>

#include "platform/base/Regional.h"
#include "platform/base/RegionalFormats.h"

namespace platform {

namespace {

// The locale name that LC_TIME takes from the environment, by the usual precedence.
std::string timeLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    }
    return "C";
}

bool isPortableLocale(const std::string& name) { return name == "C" || name == "POSIX" || name.starts_with("C."); }

} // namespace

RegionalSettings RegionalSettings::fromLocale()
{
    const std::string name = timeLocaleName();
    if (isPortableLocale(name))
        return {};
    const locale_t locale = ::newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return {};
    // nl_langinfo_l's texts belong to the locale: copy them before it goes.
    const std::string dateFormat = ::nl_langinfo_l(D_FMT, locale);
    const std::string timeFormat = ::nl_langinfo_l(T_FMT, locale);
    const std::string timeFormatAmPm = ::nl_langinfo_l(T_FMT_AMPM, locale);
    const std::string morning = ::nl_langinfo_l(AM_STR, locale);
    const std::string afternoon = ::nl_langinfo_l(PM_STR, locale);
    ::freelocale(locale);
    return regionalFromFormats(dateFormat, timeFormat, timeFormatAmPm, morning, afternoon);
}

} // namespace platform
