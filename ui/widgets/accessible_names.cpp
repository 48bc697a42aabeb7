// What a screen reader says for a list box (QComboBox).
#include "accessible_names.h"

#include <QAccessibleWidget>
#include <QComboBox>

namespace ui {

namespace {

class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("activated(int)"));
    }

    QString text(QAccessible::Text t) const override {
        const auto* box = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Value) return box->currentText();
        // The widget's accessible name, else its buddy label's text without the "&".
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) text = box->currentText();
        return text;
    }
};

QAccessibleInterface* NamedListBoxes(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new NamedComboBox(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleNames() {
    static const bool installed = [] {
        QAccessible::installFactory(NamedListBoxes);
        return true;
    }();
    (void)installed;
}

} // namespace ui
