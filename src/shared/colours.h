/*
 * Supplies fixed opaque RGB colours through inline functions, so several sources can include the
 * header without a shared QColor object whose initialisation order would matter.
 */
#pragma once

#include <QColor>

// The program's one dark colour scheme.
namespace colours {

inline QColor Background() {
    return {35, 35, 35};
}
inline QColor Panel() {
    return {64, 64, 64};
}
inline QColor Text() {
    return {192, 192, 192};
}
inline QColor Frame() {
    return {128, 128, 128};
}
inline QColor SelectedFrame() {
    return {160, 160, 160};
}
inline QColor Hover() {
    return {128, 128, 128};
}
inline QColor Marker() {
    return {0, 255, 0};
}
inline QColor ProgressBar() {
    return {128, 128, 128};
}
inline QColor ProgressBackground() {
    return {61, 70, 76};
}

} // namespace colours
