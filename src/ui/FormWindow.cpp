/*
 * Shows one form model as a fixed-size top-level window, whose child FormView draws the controls
 * while this class keeps the title, place, size, visibility and any menu bar in step with the
 * model. Both this class and its view observe the model, so Release must detach both before the
 * model goes. After that, close-box, focus and menu clicks reach nothing. The close box never
 * closes the window itself: the owner's callback changes the model, and the window follows through
 * FormChanged.
 */
#include "ui/FormWindow.h"

#include <QCloseEvent>
#include <QEvent>

#include "ui/Twips.h"
#include "ui/WindowFrame.h"

namespace corvane {

FormWindow::FormWindow(Form& form, FormView::PictureSource pictures, std::function<void()> onCloseBox,
                       std::function<void()> onFocus)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      form_(form),
      view_(new FormView(form, std::move(pictures), this)),
      onCloseBox_(std::move(onCloseBox)),
      onFocus_(std::move(onFocus)) {
    setObjectName(QString::fromStdString(form.Name()));
    setWindowTitle(QString::fromStdString(form.Caption()));
    // The menu bar is built before the first ApplyGeometry, which takes the bar's height out of
    // the view's area.
    BuildMenuBar();
    form_.AddObserver(*this);
    ApplyGeometry();
    setVisible(form_.Visible());
}

FormWindow::~FormWindow() {
    Release();
}

void FormWindow::Release() {
    if (!released_) {
        released_ = true;
        form_.RemoveObserver(*this);
        view_->Release();
        menuActions_.clear();
    }
}

void FormWindow::BuildMenuBar() {
    for (Control* control : form_.Controls()) {
        auto* item = dynamic_cast<MenuItem*>(control);
        if (item == nullptr) {
            continue;
        }
        // The bar is made only when the first menu item turns up, so a form without any keeps a
        // null bar.
        if (menuBar_ == nullptr) {
            menuBar_ = new QMenuBar(this);
        }
        QAction* action = menuBar_->addAction(QString());
        action->setObjectName(QString::fromStdString(item->Name()));
        connect(action, &QAction::triggered, this, [this, item] {
            if (!released_ && item->CanOperate()) {
                item->Click();
            }
        });
        SyncMenuItem(*action, *item);
        menuActions_[item] = action;
    }
}

void FormWindow::SyncMenuItem(QAction& action, const MenuItem& item) {
    action.setText(QString::fromStdString(item.Caption()));
    action.setEnabled(item.Enabled());
    action.setVisible(item.Visible());
}

void FormWindow::ControlChanged(const Control& control, ControlChange) {
    if (const auto found = menuActions_.find(&control); found != menuActions_.end()) {
        // The map holds only menu items, so the cast matches; other controls are drawn by the
        // view.
        SyncMenuItem(*found->second, static_cast<const MenuItem&>(control));
    }
}

void FormWindow::FormChanged(const Form& form, ControlChange change) {
    switch (change) {
        case ControlChange::Caption:
            setWindowTitle(QString::fromStdString(form.Caption()));
            break;
        case ControlChange::Visibility:
            if (form.Visible()) {
                ApplyGeometry();
                show();
                raise();
                activateWindow();
            } else {
                hide();
            }
            break;
        // Every other change re-applies the geometry, whether or not it touched the rect.
        default:
            ApplyGeometry();
            break;
    }
}

void FormWindow::ApplyGeometry() {
    const TwipsRect& rect = form_.Rect();
    const QSize inside = InsideFrame(*this, QSize(TwipsToPixels(rect.Width), TwipsToPixels(rect.Height)));
    // Each negative dimension from InsideFrame is clamped to zero, so a width of -4 becomes 0.
    setFixedSize(inside.expandedTo(QSize(0, 0)));
    // The menu bar and the drawn window below it share the window's own area.
    const int menuHeight = menuBar_ != nullptr ? menuBar_->sizeHint().height() : 0;
    if (menuBar_ != nullptr) {
        menuBar_->setGeometry(0, 0, width(), menuHeight);
    }
    view_->setGeometry(0, menuHeight, width(), height() - menuHeight);
    // For a top-level window, Qt's move places the frame's outer corner.
    move(TwipsToPixels(rect.Left), TwipsToPixels(rect.Top));
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The model's owner hides or unloads the window; what the screen shows follows the model.
    event->ignore();
    if (!released_) {
        onCloseBox_();
    }
}

bool FormWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && onFocus_ && !released_) {
        onFocus_();
    }
    const bool handled = QWidget::event(event);
    // The geometry is checked again after the base class has shown the window.
    if (event->type() == QEvent::Show) {
        ApplyGeometry();  // the frame may be known by now
    }
    return handled;
}

}  // namespace corvane
