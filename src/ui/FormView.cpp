#include "ui/FormView.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>

#include "controls/CheckBox.h"
#include "controls/ListView.h"
#include "controls/MenuItem.h"
#include "controls/OptionGroup.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "ui/LampWidget.h"
#include "ui/Twips.h"

namespace corvane {
namespace {

// Captions keep the system's CR LF line breaks; a widget wants plain line feeds.
QString DisplayText(const std::string& caption) {
    QString text = QString::fromStdString(caption);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QColor ToQColor(Colour colour) {
    return {colour.Red, colour.Green, colour.Blue};
}

QFont ToQFont(const Font& font) {
    // The windows' own default face stands for the desktop's, at the designed size.
    QFont qfont = font.Name == Font().Name ? QApplication::font() : QFont(QString::fromStdString(font.Name));
    qfont.setPointSizeF(font.Size);
    qfont.setBold(font.Bold);
    return qfont;
}

Qt::Alignment ToQAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Alignment::Centre:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case Alignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The window's face is the desktop style's own; a control without a background of its own shows
// what lies under it; other colours are painted.
void ApplyBackColour(QWidget& widget, const std::optional<Colour>& back) {
    const bool painted = back && *back != Colours::ButtonFace;
    widget.setAutoFillBackground(painted);
    if (painted) {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, ToQColor(*back));
        palette.setColor(QPalette::Button, ToQColor(*back));
        widget.setPalette(palette);
    }
}

// The text colour is the desktop style's own unless the control has another. A shape's back
// colour is what shows inside its outline, which the lamp draws itself: around a round lamp its
// container shows through.
void ApplyColours(QWidget& widget, const Control& control) {
    if (dynamic_cast<LampWidget*>(&widget) != nullptr) {
        return;
    }
    ApplyBackColour(widget, control.BackColour());
    QPalette palette = widget.palette();
    if (const std::optional<Colour>& fore = control.ForeColour(); fore && *fore != Colours::WindowText) {
        palette.setColor(QPalette::WindowText, ToQColor(*fore));
        palette.setColor(QPalette::ButtonText, ToQColor(*fore));
        // An option's or check box's mark is drawn in the Text colour on a white box: it keeps
        // the style's, so a white caption does not hide it.
        if (qobject_cast<QAbstractButton*>(&widget) == nullptr) {
            palette.setColor(QPalette::Text, ToQColor(*fore));
        }
    }
    widget.setPalette(palette);
}

// The application's style with tabs as low as a designed tab row (pages lie 300 twips below the
// strip's top), and, for a strip whose tabs would not fit, less room beside each caption.
class TabStyle final : public QProxyStyle {
public:
    explicit TabStyle(bool narrow) : narrow_(narrow) {}

    bool Narrow() const { return narrow_; }
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TabBarTabVSpace) {
            return 4;
        }
        if (metric == PM_TabBarTabHSpace && narrow_) {
            return 8;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    bool narrow_;
};

// The tab strip: its tabs along the top of a raised page.
class TabStripWidget final : public QWidget {
public:
    explicit TabStripWidget(TabStrip& strip, QWidget* parent) : QWidget(parent), strip_(strip) {
        tabs_ = new QTabBar(this);
        tabs_->setDrawBase(false);
        // A click on a tab takes the focus, so the text box being typed in is left, and checked,
        // before the tab's page changes.
        tabs_->setFocusPolicy(Qt::StrongFocus);
        for (int number = 1; number <= strip.Count(); ++number) {
            tabs_->addTab(QString());
        }
        UseStyle(false);
        page_ = new QFrame(this);
        page_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        page_->lower();
        connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
            if (syncing_ || index + 1 == strip_.SelectedNumber()) {
                return;
            }
            if (strip_.CanOperate()) {
                strip_.At(index + 1).Click();
            }
            Sync();
        });
    }

    void Sync() {
        syncing_ = true;
        for (int number = 1; number <= strip_.Count(); ++number) {
            tabs_->setTabText(number - 1, DisplayText(strip_.At(number).Caption()));
        }
        tabs_->setCurrentIndex(strip_.SelectedNumber() - 1);
        FitTabs();
        syncing_ = false;
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const int tabHeight = tabs_->sizeHint().height();
        tabs_->setGeometry(0, 0, width(), tabHeight);
        page_->setGeometry(0, tabHeight - 1, width(), height() - tabHeight + 1);
    }

private:
    // A strip whose tabs are wider than it at the style's spacing draws them closer around their
    // captions, all in view, rather than scrolling them.
    void FitTabs() {
        if (!style_->Narrow() && tabs_->sizeHint().width() > width()) {
            UseStyle(true);
        }
    }

    void UseStyle(bool narrow) {
        style_ = new TabStyle(narrow);
        style_->setParent(tabs_);
        tabs_->setStyle(style_);
    }

    TabStrip& strip_;
    QTabBar* tabs_;
    QFrame* page_;
    TabStyle* style_ = nullptr;
    bool syncing_ = false;
};

// A list view: a read-only table with its column headers, one item per row.
class ListViewWidget final : public QTreeWidget {
public:
    ListViewWidget(const ListView& list, QWidget* parent) : QTreeWidget(parent), list_(list) {
        setRootIsDecorated(false);
        setUniformRowHeights(true);
        setItemsExpandable(false);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::NoSelection);
        setColumnCount(static_cast<int>(list.Columns().size()));
        QStringList headers;
        for (const ListColumn& column : list.Columns()) {
            headers << QString::fromStdString(column.header);
        }
        setHeaderLabels(headers);
        for (int i = 0; i < columnCount(); ++i) {
            setColumnWidth(i, TwipsToPixels(list.Columns()[static_cast<std::size_t>(i)].width));
        }
    }

    void Sync() {
        if (shown_ == list_.Rows()) {
            return;  // the rows are rebuilt only when they change, so the scroll position stays
        }
        shown_ = list_.Rows();
        clear();
        QList<QTreeWidgetItem*> items;
        for (const ListView::Row& row : shown_) {
            QStringList cells;
            for (const std::string& cell : row) {
                cells << QString::fromStdString(cell);
            }
            items << new QTreeWidgetItem(cells);
        }
        addTopLevelItems(items);
    }

private:
    const ListView& list_;
    std::vector<ListView::Row> shown_;
};

}  // namespace

FormView::FormView(Form& form, PictureSource pictures, QWidget* parent)
    : QWidget(parent), form_(form), pictures_(std::move(pictures)) {
    for (Control* control : form_.Controls()) {
        if (QWidget* widget = Make(*control)) {
            widget->setObjectName(QString::fromStdString(control->Name()));
            widget->setFont(ToQFont(control->Font()));
            ApplyColours(*widget, *control);
            widgets_[control] = widget;
        }
    }
    // Frames come before the controls they hold, but nesting is done once all exist, so that the
    // order of the model's members does not matter.
    for (Control* control : form_.Controls()) {
        const auto widget = widgets_.find(control);
        const auto container = widgets_.find(control->Container());
        if (widget != widgets_.end() && container != widgets_.end()) {
            widget->second->setParent(container->second);
        }
    }
    ApplyBackColour(*this, form_.BackColour());
    form_.AddObserver(*this);
    SyncAll();
}

FormView::~FormView() {
    Release();
}

void FormView::Release() {
    if (!released_) {
        released_ = true;
        form_.RemoveObserver(*this);
        widgets_.clear();
        textBoxes_.clear();
    }
}

QWidget* FormView::Make(Control& control) {
    if (auto* option = dynamic_cast<OptionButton*>(&control)) {
        QAbstractButton* button = option->Graphical() ? static_cast<QAbstractButton*>(new QPushButton(this))
                                                      : static_cast<QAbstractButton*>(new QRadioButton(this));
        button->setCheckable(true);
        button->setAutoExclusive(false);
        connect(button, &QAbstractButton::clicked, this, [this, option] {
            if (option->CanOperate()) {
                option->Click();
            }
            SyncAll();  // undoes the button's own toggle where the model did not follow it
        });
        return button;
    }
    if (auto* box = dynamic_cast<CheckBox*>(&control)) {
        auto* widget = new QCheckBox(this);
        connect(widget, &QCheckBox::clicked, this, [this, box] {
            if (box->CanOperate()) {
                box->Click();
            }
            Sync(*box);
        });
        return widget;
    }
    if (auto* button = dynamic_cast<CommandButton*>(&control)) {
        auto* widget = new QPushButton(this);
        connect(widget, &QPushButton::clicked, this, [button] {
            if (button->CanOperate()) {
                button->Click();
            }
        });
        return widget;
    }
    if (dynamic_cast<Tab*>(&control) != nullptr) {
        return nullptr;  // drawn by its strip
    }
    if (dynamic_cast<MenuItem*>(&control) != nullptr) {
        return nullptr;  // in the window's menu bar
    }
    if (auto* strip = dynamic_cast<TabStrip*>(&control)) {
        return new TabStripWidget(*strip, this);
    }
    if (const auto* list = dynamic_cast<ListView*>(&control)) {
        return new ListViewWidget(*list, this);
    }
    if (auto* text = dynamic_cast<TextBox*>(&control)) {
        auto* widget = new QLineEdit(this);
        widget->setAlignment(ToQAlignment(text->Alignment()));
        connect(widget, &QLineEdit::textEdited, this,
                [text](const QString& typed) { text->SetText(typed.toStdString()); });
        widget->installEventFilter(this);
        textBoxes_[widget] = text;
        return widget;
    }
    if (auto* frame = dynamic_cast<Frame*>(&control)) {
        if (!frame->Bordered()) {
            return new QWidget(this);
        }
        auto* widget = new QGroupBox(this);
        widget->setAlignment(frame->Alignment() == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
        return widget;
    }
    if (auto* shape = dynamic_cast<Shape*>(&control)) {
        return new LampWidget(shape->Kind(), ToQColor(shape->LitColour()), this);
    }
    if (auto* label = dynamic_cast<CaptionedControl*>(&control)) {
        auto* widget = new QLabel(this);
        widget->setAlignment(ToQAlignment(label->Alignment()));
        return widget;
    }
    auto* picture = new QLabel(this);
    picture->setScaledContents(true);
    return picture;
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (const auto found = textBoxes_.find(watched); found != textBoxes_.end()) {
            static_cast<TextBox*>(found->second)->LeaveFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FormView::SyncAll() {
    if (released_) {
        return;
    }
    for (Control* control : form_.Controls()) {
        Sync(*control);
    }
}

void FormView::ControlChanged(const Control& control, ControlChange change) {
    if (change == ControlChange::Focus) {
        if (const auto found = widgets_.find(&control); found != widgets_.end()) {
            found->second->setFocus();
        }
        return;
    }
    if (const auto* tab = dynamic_cast<const Tab*>(&control)) {
        Sync(*tab->Container());
        return;
    }
    if (change == ControlChange::BackColour || change == ControlChange::ForeColour) {
        if (const auto found = widgets_.find(&control); found != widgets_.end()) {
            ApplyColours(*found->second, control);
        }
    }
    Sync(control);
}

void FormView::FormChanged(const Form& form, ControlChange change) {
    if (change == ControlChange::BackColour && !released_) {
        ApplyBackColour(*this, form.BackColour());
    }
}

void FormView::Sync(const Control& control) {
    const auto found = widgets_.find(&control);
    if (found == widgets_.end()) {
        return;
    }
    QWidget* widget = found->second;
    widget->setGeometry(TwipsToPixels(control.Rect()));
    widget->setEnabled(control.Enabled());
    if (auto* strip = dynamic_cast<TabStripWidget*>(widget)) {
        strip->Sync();
    } else if (auto* list = dynamic_cast<ListViewWidget*>(widget)) {
        list->Sync();
    } else if (const auto* option = dynamic_cast<const OptionButton*>(&control)) {
        auto* button = static_cast<QAbstractButton*>(widget);
        button->setText(DisplayText(option->Caption()));
        button->setChecked(option->Value());
    } else if (const auto* box = dynamic_cast<const CheckBox*>(&control)) {
        auto* view = static_cast<QCheckBox*>(widget);
        view->setText(DisplayText(box->Caption()));
        view->setChecked(box->Value());
    } else if (const auto* button = dynamic_cast<const CommandButton*>(&control)) {
        static_cast<QPushButton*>(widget)->setText(DisplayText(button->Caption()));
    } else if (const auto* text = dynamic_cast<const TextBox*>(&control)) {
        auto* edit = static_cast<QLineEdit*>(widget);
        const QString shown = QString::fromStdString(text->Text());
        if (edit->text() != shown) {  // the operator's own typing is left where the cursor is
            edit->setText(shown);
        }
    } else if (const auto* frame = dynamic_cast<const Frame*>(&control)) {
        if (auto* group = dynamic_cast<QGroupBox*>(widget)) {
            group->setTitle(DisplayText(frame->Caption()));
        }
    } else if (const auto* shape = dynamic_cast<const Shape*>(&control)) {
        auto* lamp = static_cast<LampWidget*>(widget);
        lamp->SetLitColour(ToQColor(shape->LitColour()));
        lamp->SetLit(shape->Lit());
    } else if (const auto* label = dynamic_cast<const CaptionedControl*>(&control)) {
        static_cast<QLabel*>(widget)->setText(DisplayText(label->Caption()));
    } else if (pictures_) {
        // Painted at the screen's own resolution, so it stays sharp at any scale factor.
        auto* picture = static_cast<QLabel*>(widget);
        const qreal ratio = widget->devicePixelRatioF();
        const QSize pixels = widget->size() * ratio;
        if (picture->pixmap().size() != pixels && !pixels.isEmpty()) {
            QPixmap drawn = pictures_(control, pixels);
            drawn.setDevicePixelRatio(ratio);
            picture->setPixmap(drawn);
        }
    }
    widget->setVisible(control.Visible());
}

}  // namespace corvane
