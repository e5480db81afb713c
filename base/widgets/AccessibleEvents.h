#pragma once

class QAccessibleEvent;

// The program's update handler, in front of the toolkit's bridge to assistive technology: what
// the toolkit tells of the controls goes through it. It keeps back the news about a window that
// is not on screen (its name, its controls' names, texts and states as it is built ahead or
// written into), which no one needs and which would only keep a screen reader busy, or have it
// read the window as hidden once it is shown; and the window layers add relays that send an
// event on for another object or not at all (the table cells' line edits). The toolkit hands
// events on only while assistive technology listens.
namespace AccessibleEvents {

// Sends an event on in its own way and returns true, or returns false to leave it as it is.
using Relay = bool (*)(QAccessibleEvent *event);

void install();
// A relay added twice is kept once; a few fit, without allocating.
void add(Relay relay);
// Hands an event to what stood behind the program's handler: the toolkit's bridge.
void forward(QAccessibleEvent *event);

} // namespace AccessibleEvents
