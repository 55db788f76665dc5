#pragma once
// A save on either database of the open project, made as a screen makes it from what it
// shows, and its value read back: the tests of broken files, locks and connections save
// through it. In the data database it is the name of work type 4; in the control database the
// name of the third era, written over the era table as it was last read.

#include <QString>

bool SaveSampleValue(bool data, const QString &value);
QString ReadSampleValue(bool data);
