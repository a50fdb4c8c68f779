#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <string>

#include "settings/SqliteConflictLog.h"
#include "settings/SqliteSettingsStore.h"
#include "sim/Simulation.h"
#include "ui/DesktopWindows.h"

// What the GUI tests stand on: the program on a fresh store of its own, in virtual time from a
// Monday at 07:00, with its windows on the desktop (drawn offscreen); and how a test finds the
// widgets and menu items it looks at. A missing one ends the test program with its name.

namespace corvane::testing {

class DesktopSession {
public:
    DesktopSession()
        : store_(SqliteSettingsStore::Open(folder_.filePath(QStringLiteral("settings.db")).toStdString()).store) {
        if (store_ == nullptr) {
            qFatal("cannot open a settings store in %s", qPrintable(folder_.path()));
        }
        conflictLog_ = SqliteConflictLog::Open(folder_.filePath(QStringLiteral("settings.db")).toStdString());
        simulation = std::make_unique<Simulation>(*store_, *conflictLog_, *ParseLocalDateTime("2026-12-07 07:00:00"));
        windows =
            std::make_unique<DesktopWindows>(simulation->Program(), Simulation::kScreen, [this] { closed = true; });
    }

    // Item `item` of the controller window's menu `menu`.
    QAction* MenuAction(const QString& menu, const QString& item) {
        for (QAction* menuAction : windows->Main()->menuBar()->actions()) {
            if (menuAction->text() != menu) {
                continue;
            }
            for (QAction* action : menuAction->menu()->actions()) {
                if (action->text() == item) {
                    return action;
                }
            }
        }
        qFatal("no menu item %s", qPrintable(item));
    }

    // What item `item` of menu `menu` opens: window `form`, which must be enabled and must open.
    QWidget& OpenFromMenu(const QString& menu, const QString& item, const std::string& form) {
        QAction* action = MenuAction(menu, item);
        if (!action->isEnabled()) {
            qFatal("the menu item %s is disabled", qPrintable(item));
        }
        action->trigger();
        QWidget* window = windows->Window(form);
        if (window == nullptr) {
            qFatal("the menu did not open %s", form.c_str());
        }
        return *window;
    }

private:
    // Declared first, so that they go last.
    QTemporaryDir folder_;
    std::unique_ptr<SqliteSettingsStore> store_;
    std::unique_ptr<SqliteConflictLog> conflictLog_;

public:
    std::unique_ptr<Simulation> simulation;
    std::unique_ptr<DesktopWindows> windows;
    // The operator closed the controller window.
    bool closed = false;
};

// The widget of `window` named after the control `name` ("optPhaseA(3)").
template <typename Widget>
Widget* FindWidget(const QWidget& window, const std::string& name) {
    auto* widget = window.findChild<Widget*>(QString::fromStdString(name));
    if (widget == nullptr) {
        qFatal("no widget named %s", name.c_str());
    }
    return widget;
}

}  // namespace corvane::testing
