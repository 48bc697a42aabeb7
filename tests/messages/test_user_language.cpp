// The messages of the command line and the Python module in the user's language, chosen as the
// window chooses it, without any application object.
#include "message.h"
#include "message_text.h"
#include "station_error.h"
#include "user_language.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

const char* const kNoSuchFile = QT_TRANSLATE_NOOP("Station", "такого файла нет");
const char* const kCannotOpen =
    QT_TRANSLATE_NOOP("Station", "Файл станции \"%1\": не открывается: %2");

model::Message CannotOpen() {
    return model::Message("Station", kCannotOpen, "a.json", model::Message("Station", kNoSuchFile));
}

} // namespace

class TestUserLanguage : public QObject {
    Q_OBJECT
private slots:
    void languageChosen_data() {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("text");
        const QString russian =
            QString::fromUtf8("Файл станции \"a.json\": не открывается: такого файла нет");
        const QString english = "Station file \"a.json\" cannot be opened: no such file";
        QTest::newRow("English") << QStringList{"en-US", "en-Latn-US", "en"} << "en" << english;
        QTest::newRow("Russian") << QStringList{"ru-RU", "ru"} << "" << russian;
        QTest::newRow("C") << QStringList{"C"} << "" << russian;
        QTest::newRow("POSIX") << QStringList{"POSIX"} << "" << russian;
        QTest::newRow("untranslated, then English")
            << QStringList{"de-DE", "de", "en"} << "en" << english;
        QTest::newRow("Russian before English") << QStringList{"ru-RU", "en-US"} << "" << russian;
        QTest::newRow("nothing known") << QStringList{"de-DE"} << "" << russian;
        QTest::newRow("none") << QStringList{} << "" << russian;
    }
    void languageChosen() {
        QFETCH(QStringList, languages);
        QFETCH(QString, chosen);
        QFETCH(QString, text);
        std::vector<std::string> list;
        for (const QString& language : languages)
            list.push_back(language.toStdString());
        QCOMPARE(QString::fromStdString(messages::InstallLanguage(list)), chosen);
        QCOMPARE(QString::fromStdString(messages::UserText(CannotOpen())), text);
        // An error carries its message; the error's own text stays as written.
        const station::StationError error(CannotOpen());
        QCOMPARE(QString::fromStdString(messages::UserText(error)), text);
        QCOMPARE(QString::fromUtf8(error.what()),
                 QString::fromUtf8("Файл станции \"a.json\": не открывается: такого файла нет"));
    }

    // An error formed as text elsewhere is shown as it stands in any language.
    void plainErrorAsItStands() {
        messages::InstallLanguage({"en"});
        QCOMPARE(messages::UserText(std::runtime_error("как есть")), std::string("как есть"));
        QCOMPARE(messages::UserText(model::UserError("как есть")), std::string("как есть"));
        // A text the translations do not hold.
        QCOMPARE(messages::Translate("Station", "нет такого текста"),
                 std::string("нет такого текста"));
        messages::InstallLanguage({});
    }

    // The user's languages come from the environment, read as the window reads them.
    void languagesFromTheEnvironment() {
        const std::vector<std::string> languages = messages::UserLanguages();
        QVERIFY(!languages.empty());
        if (!qEnvironmentVariableIsSet("DIURNAL_EXPECTED_LANGUAGE"))
            QSKIP("run by ctest with a language set");
        const QByteArray expected = qgetenv("DIURNAL_EXPECTED_LANGUAGE");
        QCOMPARE(QString::fromStdString(messages::InstallUserLanguage()),
                 QString::fromUtf8(expected));
    }
};

QTEST_APPLESS_MAIN(TestUserLanguage)
#include "test_user_language.moc"
