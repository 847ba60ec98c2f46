#pragma once

#include <QByteArray>
#include <QList>

#include <vector>

// The client's own options written so that no platform plugin takes them.
// Qt's X11 plugin consumes "-name <value>" (and its "--name" spelling) as the
// window's instance name before the client's parser sees the arguments; given
// as "--name=<value>", the option is left alone and parses the same. Build it
// before the application object and pass its argc and argv instead of
// main's: it must outlive the application, which keeps both.
class ProtectedArguments
{
public:
    ProtectedArguments(int argc, char **argv);

    int &argc() { return argc_; }
    char **argv() { return pointers_.data(); }

private:
    QList<QByteArray> storage_;
    std::vector<char *> pointers_;
    int argc_ = 0;
};
