#include "crop_editor/form1.h"

#include "crop_editor/start_fresh.h"
#include "shared/program_state.h"

void Form1::StartFreshPrompt() {
    forms::MessageRequest prompt;
    prompt.text = QStringLiteral("Are you sure that you want to start over again ?");
    prompt.title = QStringLiteral("Start Fresh");
    prompt.buttons = forms::MsgButtons::YesNoCancel;
    prompt.icon = forms::MsgIcon::Exclamation;
    prompt.defaultButton = forms::MsgResult::Yes;
    const forms::MsgResult answer = m_state.dialogs().message(this, prompt);
    forms::MessageRequest reply;
    switch (answer) {
    case forms::MsgResult::Yes:
        StartFresh(m_state, *this);
        return;
    case forms::MsgResult::No:
        reply.text = QStringLiteral("no change");
        break;
    default:
        // Cancel, Esc and the box's close button.
        reply.text = QStringLiteral("cancel");
        break;
    }
    m_state.dialogs().message(this, reply);
}
