/*
 * Links the model's fields to the window's line edits in both directions. The model reads, writes
 * and colours an edit through EditFields, and the change handlers below hand each edit's new text
 * back to the model.
 */
#include "param_edits.h"

#include "form1.h"

#include <QLineEdit>
#include <QPalette>

namespace ui {

EditFields::EditFields(std::array<QLineEdit*, model::kFieldCount> edits) : edits_(edits) {}

QLineEdit* EditFields::Edit(model::Field field) const {
    // The enumerator's value is the index. A default-constructed object holds null pointers, so
    // the edits must be attached before a field is used.
    return edits_[static_cast<std::size_t>(field)];
}

std::string EditFields::Text(model::Field field) const {
    return Edit(field)->text().toStdString();
}

void EditFields::SetText(model::Field field, const std::string& text) {
    Edit(field)->setText(QString::fromStdString(text));
}

void EditFields::SetYellow(model::Field field, bool yellow) {
    QLineEdit* edit = Edit(field);
    // Only the Base role is replaced in this copy, so the edit's other colours stay.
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
