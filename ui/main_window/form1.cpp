// The program's one window.
#include "form1.h"

#include "auto_size_label.h"
#include "chart_export.h"
#include "chart_image.h"
#include "error_dialog.h"
#include "guide_window.h"
#include "help_text.h"
#include "list_box.h"
#include "one_shot_timer.h"
#include "paint_box.h"
#include "window_font.h"
#include "window_scroller.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

constexpr QSize kClientSize(692, 599);
constexpr QPoint kCreatedAt(254, 52);
constexpr QSize kChartSize(513, 511);
constexpr int kListItemHeight = 16;
constexpr int kTimerIntervalMs = 10;

// Every list item is one fixed line high, whatever the font that stands in.
class FixedHeightItems : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kListItemHeight};
    }
};

ui::AutoSizeLabel* MakeLabel(QWidget* parent, const char* name, QPoint at, const QString& text) {
    auto* label = new ui::AutoSizeLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry, const QString& text,
                        const QString& hint) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setToolTip(hint);
    return button;
}

// `label` is what a screen reader says for the field: the name of its parameter.
QLineEdit* MakeEdit(QWidget* parent, const char* name, QRect geometry, const QString& text,
                    const QString& hint, const QString& label) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setToolTip(hint);
    edit->setAccessibleName(label);
    ui::RefuseOverlongText(edit);
    return edit;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, QRect geometry, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    Form1 = this;
    setObjectName("Form1");
    setWindowTitle(tr("Нуль-мерная динамическая модель суточных изменений приземной температуры"));
    setFont(ui::WindowFont());
    // Tool tips are windows of their own and would take the system's font.
    QToolTip::setFont(ui::WindowFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(kClientSize);
    move(kCreatedAt);
    Scroller = new ui::WindowScroller(*this, kClientSize);

    Image1 = new ui::ChartImage(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(QRect(QPoint(0, 0), kChartSize));
    PaintBox1 = new ui::PaintBox(this, kChartSize);
    PaintBox1->setObjectName("PaintBox1");
    PaintBox1->move(0, 0);
    Label1 = MakeLabel(this, "Label1", {528, 40}, tr("Выбери день"));
    lblHint = MakeLabel(this, "lblHint", {528, 360}, tr("Пройдено %1 суток").arg(0));
    lblRez = MakeLabel(this, "lblRez", {528, 404}, tr("Max dTi = "));
    lblMaxMin = MakeLabel(this, "lblMaxMin", {528, 449}, tr("Tmax -Tmin ="));
    lblDT = MakeLabel(this, "lblDT", {528, 472}, tr("Tend - Tbeg = "));
    Label9 = MakeLabel(this, "Label9", {528, 382}, tr("Глобал. характеристики"));
    lblAver_dTi = MakeLabel(this, "lblAver_dTi", {528, 427}, tr("Средн. dTi = "));
    btnRefresh = MakeButton(this, "btnRefresh", {528, 296, 153, 25}, tr("Обновить подложку"),
                            tr("Обновит подложку и все параметры. Счет начнется с нуля."));
    btnCalc = MakeButton(this, "btnCalc", {528, 328, 153, 25}, tr("Расчет на 1 сутки"),
                         tr("Обновит параметры, кроме Т. Счет будет продолжен."));

    ListBox1 = new ui::ListBox(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setGeometry(536, 56, 129, 233);
    ListBox1->setToolTip(
        tr("Обновит подложку, выведет уже подобранные параметры. Счет начнется с нуля."));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setSortingEnabled(false);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setItemDelegate(new FixedHeightItems(ListBox1));

    GroupBox1 = MakeGroupBox(this, "GroupBox1", {8, 520, 481, 73}, tr("Подгоночные параметры"));
    // The names of the model's quantities are the same in every language; their units are not.
    Label2 = MakeLabel(GroupBox1, "Label2", {8, 24}, "TGround");
    Label4 = MakeLabel(GroupBox1, "Label4", {256, 24}, "kNight");
    Label5 = MakeLabel(GroupBox1, "Label5", {376, 24}, "kDay");
    Label8 = MakeLabel(GroupBox1, "Label8", {104, 48}, tr("гр.C"));
    Label10 = MakeLabel(GroupBox1, "Label10", {336, 48}, tr("1/сут"));
    Label11 = MakeLabel(GroupBox1, "Label11", {424, 48}, tr("гр.C/сут"));
    Label13 = MakeLabel(GroupBox1, "Label13", {136, 24}, "T0");
    Label14 = MakeLabel(GroupBox1, "Label14", {200, 48}, tr("гр.C"));
    edT0 = MakeEdit(GroupBox1, "edT0", {64, 24, 57, 24}, "-23",
                    tr("Добейся предела по Т_, а затем сделай сдвиг на Т-Т_."), "TGround");
    edNight = MakeEdit(GroupBox1, "edNight", {304, 24, 57, 24}, "0.8",
                       tr("Пока kNight > 0, существует периодическое решение."), "kNight");
    edDay = MakeEdit(GroupBox1, "edDay", {416, 24, 57, 24}, "97.47", tr("коэффициент при синусе"),
                     "kDay");
    edT = MakeEdit(GroupBox1, "edT", {160, 24, 57, 24}, "1.68",
                   tr("Начальное условие для расчета ОДУ"), "T0");

    GroupBox2 = MakeGroupBox(this, "GroupBox2", {496, 520, 193, 73}, tr("Вычислительный параметр"));
    Label6 = MakeLabel(GroupBox2, "Label6", {46, 25}, "dt");
    Label7 = MakeLabel(GroupBox2, "Label7", {112, 49}, tr("мин"));
    edDt = MakeEdit(GroupBox2, "edDt", {64, 25, 57, 24}, "10", tr("Шаг по времени при счете ОДУ"),
                    "dt");

    Button1 = MakeButton(this, "Button1", {528, 8, 153, 25}, tr("Справка"),
                         tr("Выводит/ убирает Справку"));

    Memo1 = new QPlainTextEdit(ui::HelpText(), this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(0, 0, 513, 513);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control, as in the fields, rather than typing a tab.
    Memo1->setTabChangesFocus(true);
    Memo1->hide();

    btnAutoPodbor = MakeButton(this, "btnAutoPodbor", {528, 496, 153, 25}, tr("Автоподбор"),
                               tr("Обновит параметры, кроме Т. Счет будет продолжен."));

    Timer1 = new ui::OneShotTimer(kTimerIntervalMs, this);
    Timer1->setObjectName("Timer1");

    // The fields in the order of the keyboard, which is not their order on screen.
    const std::initializer_list<QWidget*> focusOrder{btnRefresh, btnCalc, ListBox1,     edT0,
                                                     edNight,    edDay,   edT,          edDt,
                                                     Button1,    Memo1,   btnAutoPodbor};
    for (auto it = focusOrder.begin(); it + 1 != focusOrder.end(); ++it)
        setTabOrder(*it, *(it + 1));

    fields_ = ui::EditFields({edT0, edT, edNight, edDay, edDt});
    for (int field = 0; field < model::kFieldCount; ++field)
        fields_.SetYellow(model::Field(field), false);
    Handle(edT0, &QLineEdit::textChanged, &TForm1::edT0Change);
    Handle(edT, &QLineEdit::textChanged, &TForm1::edTChange);
    Handle(edNight, &QLineEdit::textChanged, &TForm1::edNightChange);
    Handle(edDay, &QLineEdit::textChanged, &TForm1::edDayChange);
    Handle(edDt, &QLineEdit::textChanged, &TForm1::edDtChange);
    Handle(btnRefresh, &QPushButton::clicked, &TForm1::btnRefreshClick);
    Handle(btnCalc, &QPushButton::clicked, &TForm1::btnCalcClick);
    Handle(btnAutoPodbor, &QPushButton::clicked, &TForm1::btnAutoPodborClick);
    Handle(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    Handle(ListBox1, &ui::ListBox::Click, &TForm1::ListBox1Click);
    Handle(Timer1, &ui::OneShotTimer::Tick, &TForm1::Timer1Timer);
    MakeAutoPodborMenu();
    // A new picture has none of the curves drawn over the old one.
    connect(Image1, &ui::ChartImage::PictureChanged, PaintBox1, &ui::PaintBox::Clear);
    CreateStationActions();
    CreateNewStationAction();
    Export = new ui::ChartExport(*this);
    CreateOverviewAction();
    actGuide = ui::MakeGuideAction(*this);
    Export->Menu()->addSeparator();
    Export->Menu()->addAction(actGuide);
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

template <typename Sender, typename Signal>
void TForm1::Handle(Sender* sender, Signal signal, void (TForm1::*handler)()) {
    connect(sender, signal, this, [this, handler] { ui::RunHandler([&] { (this->*handler)(); }); });
}

ui::DisabledWhile TForm1::DisableCommands() {
    return ui::DisabledWhile{btnRefresh, btnCalc, btnAutoPodbor};
}

void TForm1::Button1Click() {
    Memo1->setVisible(!Memo1->isVisible());
    if (Memo1->isHidden()) PaintBox1->Clear();
}
