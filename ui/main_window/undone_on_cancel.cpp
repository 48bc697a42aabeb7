// A day or a fit stopped with "Отмена" is undone.
#include "undone_on_cancel.h"

#include "auto_size_label.h"
#include "form1.h"
#include "paint_box.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <array>

namespace ui {

namespace {

// Copies the texts of five fields and five labels and the drawn curves when a snapshot is made,
// and writes them back on Restore. Both passes walk the same arrays, so a text's position in its
// list is all that ties it to its widget.
std::array<QLineEdit*, 5> Fields(TForm1& form) {
    return {form.edT0, form.edT, form.edNight, form.edDay, form.edDt};
}

std::array<AutoSizeLabel*, 5> Labels(TForm1& form) {
    return {form.lblHint, form.lblRez, form.lblAver_dTi, form.lblMaxMin, form.lblDT};
}

} // namespace

// QImage copies share their pixels until one is changed, so later drawing in the box leaves this
// one as it was.
WindowSnapshot::WindowSnapshot(TForm1& form) : form_(form), curves_(form.PaintBox1->Curves()) {
    for (QLineEdit* field : Fields(form))
        fields_ << field->text();
    for (AutoSizeLabel* label : Labels(form))
        labels_ << label->text();
}

void WindowSnapshot::Restore() const {
    qsizetype i = 0;
    for (QLineEdit* field : Fields(form_))
        field->setText(fields_[i++]);
    state_.Restore();
    i = 0;
    for (AutoSizeLabel* label : Labels(form_))
        label->SetCaption(labels_[i++]);
    form_.PaintBox1->SetCurves(curves_);
}

QString UndoneText(const QString& what) {
    return QCoreApplication::translate(
               "LongWork", "%1: прервано пользователем. Все осталось как до начала: время, "
                           "температура, параметры, кривые и результаты.")
        .arg(what);
}

} // namespace ui
