#include "crop_editor/form1.h"

// The hidden volume and balance sliders pass their values on to the player.

void Form1::Slider2_Change() {
    const int value = Slider2->Value();
    wmp->setVolume(value);
    Label8->setCaption(QStringLiteral("Audio Volume %1%").arg(value));
}

void Form1::Slider3_Change() {
    const int value = Slider3->Value();
    wmp->setBalance(value);
    const QString v = QString::number(value);
    // The caption's arithmetic is textual: "-" is put before a non-negative value.
    const QString side = v.startsWith(QLatin1Char('-')) ? QStringLiteral("100% Left : %1% Right").arg(v)
                                                        : QStringLiteral("-%1% Left : 100% Right").arg(v);
    Label9->setCaption(QStringLiteral("Audio Balance ") + side);
}

void Form1::connectAudio() {
    connect(Slider2, &forms::Slider::Change, this, &Form1::Slider2_Change);
    connect(Slider2, &forms::Slider::Scroll, this, &Form1::Slider2_Scroll);
    connect(Slider3, &forms::Slider::Change, this, &Form1::Slider3_Change);
    connect(Slider3, &forms::Slider::Scroll, this, &Form1::Slider3_Scroll);
}
