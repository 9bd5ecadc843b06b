#pragma once

#include "fixtures/mouse.h"
#include "fixtures/scripted_dialogs.h"
#include "joiner/form4.h"
#include "shared/program_state.h"

#include <QPointer>
#include <QtTest>

// A joiner window on a fresh program state, with scripted dialogs and the tools of a given folder.
// The window deletes itself once closed, so it is held by a guarded pointer.
struct JoinerFixture {
    explicit JoinerFixture(const QString &toolFolder, bool shown = true)
        : state(dialogs, toolFolder), window(new Form4(state)) {
        if (shown) {
            window->show();
            exposed = QTest::qWaitForWindowExposed(window);
        }
    }
    ~JoinerFixture() { delete window.data(); }
    JoinerFixture(const JoinerFixture &) = delete;
    JoinerFixture &operator=(const JoinerFixture &) = delete;

    // "Add Video Section" with the file chosen in its dialog; returns when the probe has run.
    void add(const QString &file, Qt::MouseButton button = Qt::LeftButton) {
        dialogs.answerFile(file);
        testmouse::clickOn(window->Label1[0], button);
    }
    // "Save Video File List" with the file chosen in its dialog.
    void save(const QString &file) {
        dialogs.answerFile(file);
        testmouse::clickOn(window->Label1[2]);
    }
    // "Remove Section" from the window's menu, on the bar of that element index.
    void remove(int barIndex) {
        window->ClickedSection = std::int16_t(barIndex);
        window->mnu_RemoveSection->trigger();
    }

    ScriptedDialogs dialogs;
    ProgramState state;
    QPointer<Form4> window;
    bool exposed = false;
};
