#pragma once

class QAccessibleEvent;

// The program's update handler, in front of the toolkit's bridge to assistive technology: what
// the toolkit tells of the controls goes through it. The toolkit hands events on only while
// assistive technology listens.
//
// Works around Orca 43: it reads every name, description and state that Qt 6.4 tells as a
// window is built and shown, also of controls no one can have heard of yet, says the window late
// (the table 1 s after Return instead of 0.7 s), and keeps a window it heard of while hidden out
// of its flat review once it is shown. So the handler keeps back the news about a window that is
// not on screen (its name, its controls' names, texts and states as it is built ahead or written
// into). Whether still needed: with isNewsOfUnshownWindow() answering false, Orca in
// check-orca.py says the table later after Return and its flat review of the table built ahead
// reads "blank".
//
// Works around Orca 43: it says nothing for a focus on an object that its parent does not list
// among its children (a "zombie" in its log). So the window layers add relays that send an event
// on for another object or not at all (the line edit that a table cell lays over itself, sent as
// the cell). Still needed while check-orca.py fails on the table's cells with the relay left out.
namespace AccessibleEvents {

// Sends an event on in its own way and returns true, or returns false to leave it as it is.
using Relay = bool (*)(QAccessibleEvent *event);

void install();
// A relay added twice is kept once; a few fit, without allocating.
void add(Relay relay);
// Hands an event to what stood behind the program's handler: the toolkit's bridge.
void forward(QAccessibleEvent *event);

} // namespace AccessibleEvents
