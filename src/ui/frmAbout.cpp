/*
 * Builds the About dialog on a vertical layout with a fixed-size constraint, so it takes the size
 * its labels and button need. Its place is worked out in twips by CenterForm against the screen
 * size given at construction. It is placed both when ShowCentred shows it and every time it is
 * activated.
 */
#include "ui/frmAbout.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ProgramInfo.h"
#include "ui/Twips.h"

namespace corvane {

frmAbout::frmAbout(ScreenSize screen)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      screen_(screen) {
    setWindowTitle(QStringLiteral("About ") + QString::fromUtf8(kProgramTitle));
    auto* layout = new QVBoxLayout(this);
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* name = new QLabel(QString::fromUtf8(kProgramTitle), this);
    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setPointSize(20);
    nameFont.setBold(true);
    name->setFont(nameFont);
    layout->addWidget(name);
    layout->addWidget(new QLabel(QString::fromStdString(VersionLine()), this));
    layout->addWidget(new QLabel(QStringLiteral("A traffic-signal controller for one four-approach intersection,\n"
                                                "for technicians, trainers and students."),
                                 this));
    auto* links = new QLabel(QStringLiteral("Built with <a href=\"https://www.qt.io/\">Qt</a> and "
                                            "<a href=\"https://www.sqlite.org/\">SQLite</a>."),
                             this);
    links->setTextFormat(Qt::RichText);
    // A clicked link is opened by the system instead of being handled here.
    links->setOpenExternalLinks(true);
    layout->addWidget(links);
    layout->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    // As the default button, it is pressed by Return, which accepts and hides the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

void frmAbout::ShowCentred() {
    Centre();
    show();
    raise();
    activateWindow();
}

void frmAbout::Centre() {
    // The frame is known once shown; before that the content's size is the best guess.
    const QSize outer = isVisible() ? frameGeometry().size() : sizeHint();
    // The outer size goes into twips for CenterForm, which sets Left and Top. Example: a 300 by
    // 200 pixel frame is 4500 by 3000 twips.
    FormGeometry geometry{0, 0, PixelsToTwips(outer.width()), PixelsToTwips(outer.height())};
    CenterForm(geometry, screen_);
    move(TwipsToPixels(geometry.Left), TwipsToPixels(geometry.Top));
}

bool frmAbout::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Centring again on activation corrects the first placement, which was based on the size
        // hint before the frame existed.
        Centre();
    }
    return QDialog::event(event);
}

}  // namespace corvane
