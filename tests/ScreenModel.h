#pragma once

// A model of the program's screens, written from its design rather than from its code: which
// windows are open, what the card, the question window and the result show, and whether the
// program has ended; and the actions of a pupil that drive both the model and the program.
#include <QByteArray>

namespace ScreenModel {

// The actions run so far, each followed by a check of every screen against the model.
extern long long actionsRun;

// One random run: a fresh program for each case, started as the program starts, then the
// actions. False when the program and the model disagreed.
bool run(const char *name);

// About this many actions in all, from this start of the random sequence.
void configure(long long actions, const QByteArray &start);

} // namespace ScreenModel
