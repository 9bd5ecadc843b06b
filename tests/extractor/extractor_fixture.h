#pragma once

#include "extractor/form3.h"
#include "fixtures/scripted_dialogs.h"
#include "shared/program_state.h"

#include <QPointer>
#include <QtTest>
#include <optional>

// An extractor window on a fresh program state with scripted dialogs, shown so that mouse input
// enters through its window as the window system's does. The window deletes itself once closed,
// so it is held by a guarded pointer.
struct ExtractorFixture {
    ExtractorFixture() : state(dialogs, QString()), form(new Form3(state)) {}
    ~ExtractorFixture() { delete form.data(); }
    ExtractorFixture(const ExtractorFixture &) = delete;
    ExtractorFixture &operator=(const ExtractorFixture &) = delete;

    bool show() {
        form->show();
        return QTest::qWaitForWindowExposed(form);
    }

    QWindow *window() const { return form->windowHandle(); }
    // A point of the control in its window's coordinates (by default its middle).
    static QPoint at(QWidget *control, std::optional<QPoint> point = std::nullopt) {
        return control->mapTo(control->window(), point.value_or(control->rect().center()));
    }

    ScriptedDialogs dialogs;
    ProgramState state;
    QPointer<Form3> form;
};
