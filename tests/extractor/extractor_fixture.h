#pragma once

#include "extractor/form3.h"
#include "fixtures/scripted_dialogs.h"
#include "shared/program_state.h"

#include <QtTest>
#include <memory>
#include <optional>

// An extractor window on a fresh program state with scripted dialogs, shown so that mouse input
// enters through its window as the window system's does.
struct ExtractorFixture {
    ExtractorFixture() : state(dialogs, QString()), form(std::make_unique<Form3>(state)) {}

    bool show() {
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }

    QWindow *window() const { return form->windowHandle(); }
    // A point of the control in its window's coordinates (by default its middle).
    static QPoint at(QWidget *control, std::optional<QPoint> point = std::nullopt) {
        return control->mapTo(control->window(), point.value_or(control->rect().center()));
    }

    ScriptedDialogs dialogs;
    ProgramState state;
    std::unique_ptr<Form3> form;
};
