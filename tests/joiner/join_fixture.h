#pragma once

#include "joiner/joiner_fixture.h"

#include <QStandardPaths>
#include <QStringList>
#include <QTreeWidgetItem>

// The joiner window made active, as focus moves need, and tall enough that the auxiliary panel
// leaves the mode options free; its status texts are recorded from the start.
struct JoinFixture : JoinerFixture {
    // cacheHome stands in for the user's cache folder (XDG_CACHE_HOME).
    JoinFixture(const QString &programFolder, const QString &cacheHome) : JoinerFixture(programFolder) {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome));
        QObject::connect(window->Label3[6], &forms::Label::Change, window,
                         [this] { statuses << window->Label3[6]->Caption(); });
        // At the design's height the auxiliary panel covers the mode options.
        window->setClientSize(1519, 1000);
        window->activateWindow();
        active = QTest::qWaitForWindowActive(window);
    }

    // The folder the window's list file goes to when the program folder cannot be written.
    static QString cacheFolder() { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation); }

    // A right click on the list view's row (counted from 1), then "Remove Section".
    void removeRow(int row) {
        dialogs.answerPopup(QStringLiteral("Remove Section"));
        clickRow(row, Qt::RightButton);
    }
    void clickRow(int row, Qt::MouseButton button) {
        QTreeWidgetItem *item = window->ListView1->topLevelItem(row - 1);
        QVERIFY(item);
        clickListView(window->ListView1->visualItemRect(item).center(), button);
    }
    // A click at a point of the list view's rows area.
    void clickListView(QPoint inViewport, Qt::MouseButton button) {
        const QPoint at = window->ListView1->viewport()->mapTo(window, inViewport);
        QWindow *w = window->windowHandle();
        QTest::mouseMove(w, at);
        QTest::mousePress(w, button, Qt::NoModifier, at);
        QTest::mouseRelease(w, button, Qt::NoModifier, at);
    }
    void chooseTranscode() { testmouse::clickOn(window->Option1[1]); }
    // "Join All Sections"; returns when the join has ended.
    void join() { testmouse::clickOn(window->Label1[1]); }

    // The requests of the "Save Video As" dialog (the adds ask with open dialogs).
    QList<forms::FileDialogRequest> saveRequests() const {
        QList<forms::FileDialogRequest> saves;
        for (const auto &r : dialogs.fileRequests) {
            if (r.kind == forms::FileDialogKind::Save)
                saves << r;
        }
        return saves;
    }
    QString status() const { return statuses.isEmpty() ? QString() : statuses.constLast(); }

    bool active = false;
    QStringList statuses;
};
