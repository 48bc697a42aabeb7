/*
 * Asks ICU for the zone names to offer and for the standard offset of one name, keeping no state
 * between calls and passing strings across as UTF-16.
 */
#include "time_zone_names.h"

#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/ucal.h>

#include <memory>

namespace ui {

QStringList TimeZoneNames() {
    QStringList names;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::StringEnumeration> zones(icu::TimeZone::createTimeZoneIDEnumeration(
        UCAL_ZONE_TYPE_CANONICAL_LOCATION, nullptr, nullptr, status));
    if (U_SUCCESS(status) && zones) {
        while (const icu::UnicodeString* zone = zones->snext(status)) {
            if (U_FAILURE(status)) break;
            names << QString(reinterpret_cast<const QChar*>(zone->getBuffer()), zone->length());
        }
    }
    names.sort();
    // Put in after the sort so that it stays first; when ICU gives no enumeration, it is the whole
    // list.
    names.prepend(QStringLiteral("UTC"));
    return names;
}

std::optional<double> StandardOffsetHours(const QString& name) {
    const icu::UnicodeString id(reinterpret_cast<const char16_t*>(name.utf16()),
                                static_cast<int32_t>(name.size()));
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(id));
    // ICU hands back its "Etc/Unknown" zone for a name it does not know.
    icu::UnicodeString found;
    if (!zone || zone->getID(found) == icu::UnicodeString(u"Etc/Unknown")) return std::nullopt;
    // The raw offset is in milliseconds and leaves out daylight saving; the floating divisor keeps
    // part hours, so 19,800,000 gives 5.5.
    return zone->getRawOffset() / 3'600'000.0;
}

} // namespace ui
