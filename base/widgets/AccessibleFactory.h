#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The accessible interfaces of the program's own windows and controls; every other control keeps
// the toolkit's. The graphical buttons' interface is built in; each window layer adds the makers
// of its own classes (the windows, the table cells). Interfaces are made only when assistive
// technology asks, so installing costs nothing at start.
namespace AccessibleFactory {

// Answers for one class name, or null when the object is none of its classes.
using Maker = QAccessibleInterface *(*)(const QString &className, QObject *object);

void install();
// A maker added twice is kept once; a few fit, without allocating.
void add(Maker maker);
QAccessibleInterface *create(const QString &className, QObject *object);

} // namespace AccessibleFactory
