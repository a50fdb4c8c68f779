#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <unordered_map>

#include "controls/Form.h"

// Draws a window's controls: one widget for each control of the model, made once and nested as
// the controls' frames are, each showing its control at once whenever the model changes; and
// turns the operator's clicks, typing and leaving a text box into the model's own calls. The
// widgets hold no state that matters: the model is the truth, and a click the model refuses is
// undone on screen. Each widget is named after its control ("optPhaseA(3)").

namespace corvane {

class FormView final : public QWidget, public FormObserver {
public:
    // Paints a picture control (the window's artwork) at a size in device pixels.
    using PictureSource = std::function<QPixmap(const Control& picture, QSize size)>;

    FormView(Form& form, PictureSource pictures, QWidget* parent = nullptr);
    ~FormView() override;
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    Form& Model() const { return form_; }
    // Shows every control as it is now.
    void SyncAll();
    // Stops following the model, which is about to go; the view shows nothing new from then on.
    void Release();

    void ControlChanged(const Control& control, ControlChange change) override;
    void FormChanged(const Form& form, ControlChange change) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Make(Control& control);
    void Sync(const Control& control);

    Form& form_;
    PictureSource pictures_;
    std::unordered_map<const Control*, QWidget*> widgets_;
    // The text boxes' widgets, to tell the model when the operator leaves one.
    std::unordered_map<const QObject*, Control*> textBoxes_;
    bool released_ = false;
};

}  // namespace corvane
