// The help of diurnal-temp-cli in the user's language.
#include "help_language.h"

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <memory>

namespace cli {

namespace {

// Where the build puts the help's compiled translations among the program's resources.
constexpr auto kDirectory = ":/i18n";
constexpr auto kName = "diurnal-temp-cli-help_";
// The context of every text of the help.
constexpr auto kContext = "CliHelp";

// The chosen translation; null while the help stays as written. Chosen before the commands are
// declared, read on the same thread.
std::unique_ptr<QTranslator>& TheChosen() {
    static std::unique_ptr<QTranslator> chosen;
    return chosen;
}

// The help's translation into `language` ("ru-RU" falls back to "ru"), or null.
std::unique_ptr<QTranslator> Load(QString language) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(kName + language.replace(u'-', u'_'), kDirectory)) return nullptr;
    return translator;
}

} // namespace

std::string InstallHelpLanguage(const std::vector<std::string>& languages,
                                const std::string& messagesLanguage) {
    std::unique_ptr<QTranslator> found;
    if (!messagesLanguage.empty()) {
        found = Load(QString::fromStdString(messagesLanguage));
    } else {
        for (const std::string& each : languages) {
            const QString language = QString::fromStdString(each);
            if (language == u"C" || language == u"POSIX") break;
            found = Load(language);
            // The messages stop at Russian: so does the help, translated or not.
            if (found || QLocale(language).language() == QLocale::Russian) break;
        }
    }
    std::string name;
    if (found) name = QLocale(found->language()).name().section(u'_', 0, 0).toStdString();
    TheChosen() = std::move(found);
    return name;
}

std::string HelpTranslated(const std::string& text) {
    const std::unique_ptr<QTranslator>& chosen = TheChosen();
    if (!chosen) return text;
    const QString translated = chosen->translate(kContext, text.c_str());
    return translated.isEmpty() ? text : translated.toStdString();
}

} // namespace cli
