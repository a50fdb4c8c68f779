/*
 * Shows each message in its own non-blocking, application-modal box, and shows a given text at
 * most once at a time by keeping it in showing_ until its box finishes.
 */
#include "ui/MessageBoxSink.h"

#include <QMessageBox>

namespace corvane {

void MessageBoxSink::ShowMessage(std::string_view title, std::string_view text, MessageIcon icon) {
    QString body = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The same text arriving while its box is still open is dropped.
    if (!showing_.insert(body).second) {
        return;
    }
    auto* box =
        new QMessageBox(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                        QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())), body, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    QObject::connect(box, &QMessageBox::finished, [this, body] { showing_.erase(body); });
    box->show();
}

}  // namespace corvane
