// The parameter fields as the model sees them.
#include "param_edits.h"

#include "error_dialog.h"
#include "form1.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QValidator>
#include <QVariant>

#include <climits>

namespace ui {

namespace {

// Judges every edit before Qt takes it: an edit that would make the text too long is Invalid,
// and QLineEdit then undoes it. The line edit's own limit is lifted so that it cuts nothing
// before this judge sees the whole text.
class CapacityValidator : public QValidator {
public:
    explicit CapacityValidator(QLineEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int&) const override {
        if (input.size() <= kFieldCapacity) return Acceptable;
        // Shown once the edit is over: no dialog may open inside QLineEdit's own edit.
        const QString message =
            QCoreApplication::translate(
                "ParamEdits", "Текст не принят: в поле %1 помещается не больше %2 знаков, а в нём "
                              "было бы %3. Поле оставлено как было.")
                .arg(edit_->accessibleName())
                .arg(kFieldCapacity)
                .arg(input.size());
        QTimer::singleShot(0, edit_, [message] { ShowErrorDialog(message); });
        return Invalid;
    }

private:
    QLineEdit* edit_;
};

// Where a field keeps the hint it was made with while its tool tip also shows a cut value.
constexpr const char* kHintProperty = "fieldHint";

// Whether the field's text is wider than the room the line edit gives it.
bool IsCut(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    room = room.marginsRemoved(margins);
    // QLineEdit keeps two pixels free on either side of its text.
    constexpr int kLineEditMargin = 2;
    return edit->fontMetrics().horizontalAdvance(edit->text()) > room.width() - 2 * kLineEditMargin;
}

} // namespace

void RefuseOverlongText(QLineEdit* edit) {
    edit->setMaxLength(INT_MAX);
    edit->setValidator(new CapacityValidator(edit));
}

EditFields::EditFields(std::array<QLineEdit*, model::kFieldCount> edits) : edits_(edits) {}

QLineEdit* EditFields::Edit(model::Field field) const {
    return edits_[static_cast<std::size_t>(field)];
}

std::string EditFields::Text(model::Field field) const {
    return Edit(field)->text().toStdString();
}

void EditFields::SetText(model::Field field, const std::string& text) {
    QLineEdit* edit = Edit(field);
    edit->setText(QString::fromStdString(text));
    // A number too long for its field shows its beginning, the sign first, never only its tail;
    // the whole of it is in the tool tip, under the field's own hint.
    edit->setCursorPosition(0);
    const QVariant hint = edit->property(kHintProperty);
    if (!hint.isValid()) edit->setProperty(kHintProperty, edit->toolTip());
    const QString ownHint = edit->property(kHintProperty).toString();
    if (IsCut(edit))
        edit->setToolTip(ownHint.isEmpty() ? edit->text() : ownHint + "\n" + edit->text());
    else
        edit->setToolTip(ownHint);
}

void EditFields::SetYellow(model::Field field, bool yellow) {
    QLineEdit* edit = Edit(field);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, yellow ? QColor(Qt::yellow) : QColor(Qt::white));
    edit->setPalette(palette);
}

} // namespace ui

// The change handlers: typing into a field takes its value into the model at once.
void TForm1::edT0Change() {
    model::FieldChanged(fields_, model::Field::edT0);
}
void TForm1::edTChange() {
    model::FieldChanged(fields_, model::Field::edT);
}
void TForm1::edNightChange() {
    model::FieldChanged(fields_, model::Field::edNight);
}
void TForm1::edDayChange() {
    model::FieldChanged(fields_, model::Field::edDay);
}
void TForm1::edDtChange() {
    model::FieldChanged(fields_, model::Field::edDt);
}
