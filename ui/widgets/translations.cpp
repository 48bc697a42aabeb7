// The window in the user's language.
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <initializer_list>
#include <memory>

namespace ui {

namespace {

// Where the build puts the compiled translations among the program's resources.
constexpr auto kOwnDirectory = ":/i18n";
constexpr auto kOwnName = "diurnal-temp_";
// The translators this code installed, told from any other by their name.
constexpr auto kTranslatorName = "diurnal-temp translator";

bool IsWrittenLanguage(const QString& language) {
    return language == u"C" || language == u"POSIX" ||
           QLocale(language).language() == QLocale::Russian;
}

// Loads `name` + `language` from `directory`; "en_US" falls back to "en" by QTranslator's
// own search.
std::unique_ptr<QTranslator> Load(const QString& name, QString language, const QString& directory) {
    auto translator = std::make_unique<QTranslator>();
    translator->setObjectName(kTranslatorName);
    if (!translator->load(name + language.replace(u'-', u'_'), directory)) return nullptr;
    return translator;
}

// Qt's own translation of its standard texts into `language`, or null when Debian's
// qt6-translations-l10n is not installed: those texts then keep Qt's English.
std::unique_ptr<QTranslator> LoadQt(const QString& language) {
    return Load("qtbase_", language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// The translator installed last is asked first; the program's and Qt's share no context.
void Install(QCoreApplication& app, std::initializer_list<QTranslator*> translators) {
    for (QTranslator* translator : translators) {
        if (!translator) continue;
        translator->setParent(&app);
        QCoreApplication::installTranslator(translator);
    }
}

} // namespace

QString InstallTranslations(QCoreApplication& app, const QStringList& uiLanguages) {
    for (QTranslator* old :
         app.findChildren<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    for (const QString& language : uiLanguages) {
        if (IsWrittenLanguage(language)) {
            // The window speaks Russian as written; the file dialogs, the progress dialog and
            // the fields' menu speak it too. The error dialog keeps its look: Qt's Russian
            // names its one button "OK", as it was.
            Install(app, {LoadQt(QStringLiteral("ru")).release()});
            return {};
        }
        std::unique_ptr<QTranslator> own = Load(kOwnName, language, kOwnDirectory);
        if (!own) continue;
        std::unique_ptr<QTranslator> qt = LoadQt(language);
        const QString installed = QLocale(own->language()).name().section(u'_', 0, 0);
        Install(app, {qt.release(), own.release()});
        return installed;
    }
    return {};
}

} // namespace ui
