// Tests of the escaping of user-given text for messages on a terminal.
#include "escape.h"

#include <QTest>

#include <string>

// Lets std::string serve as a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(std::string)

class TestEscape : public QObject {
    Q_OBJECT
private slots:
    void escapeForMessage_data();
    void escapeForMessage();
};

void TestEscape::escapeForMessage_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<std::string>("shown");
    QTest::newRow("plain path") << std::string("/home/user/Aver_Jan.jpg")
                                << std::string("/home/user/Aver_Jan.jpg");
    // A backslash is doubled, so that an escape cannot be mistaken for text the user typed.
    QTest::newRow("Cyrillic and a backslash")
        << std::string("C:\\Погода\\Aver_Okt.jpg") << std::string("C:\\\\Погода\\\\Aver_Okt.jpg");
    // Only the ESC byte is replaced; the "[31m" after it is printable and stays as it is.
    QTest::newRow("terminal escape") << std::string("a\x1b[31mb") << std::string("a\\x1b[31mb");
    QTest::newRow("tab, line feed, delete")
        << std::string("\t\n\x7f") << std::string("\\x09\\x0a\\x7f");
    // The length 3 is needed: built from the literal alone, the string would end at the nul and
    // hold just "a".
    QTest::newRow("nul inside") << std::string("a\0b", 3) << std::string("a\\x00b");
    QTest::newRow("invalid byte") << std::string("dir\xff/x") << std::string("dir\\xff/x");
    // The first two bytes form a whole "п" and are kept; the last one opens a sequence that never
    // continues.
    QTest::newRow("cut sequence at the end")
        << std::string("\xd0\xbf\xd0") << std::string("п\\xd0");
    QTest::newRow("lone continuation byte") << std::string("\x80") << std::string("\\x80");
    // Decoded loosely these two bytes would give "/", but UTF-8 allows only the shortest form, so
    // each is escaped by itself.
    QTest::newRow("overlong slash") << std::string("\xc0\xaf") << std::string("\\xc0\\xaf");
    QTest::newRow("surrogate") << std::string("\xed\xa0\x80") << std::string("\\xed\\xa0\\x80");
    // These bytes would encode U+110000, one past the last code point.
    QTest::newRow("beyond U+10FFFF")
        << std::string("\xf4\x90\x80\x80") << std::string("\\xf4\\x90\\x80\\x80");
    QTest::newRow("four-byte character")
        << std::string("\xf0\x9f\x8c\xa1") << std::string("\xf0\x9f\x8c\xa1");
    QTest::newRow("empty") << std::string() << std::string();
}

void TestEscape::escapeForMessage() {
    QFETCH(std::string, text);
    QFETCH(std::string, shown);
    QCOMPARE(model::EscapeForMessage(text), shown);
}

QTEST_GUILESS_MAIN(TestEscape)
#include "test_escape.moc"
