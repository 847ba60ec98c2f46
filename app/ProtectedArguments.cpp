/*
 * Copies main's arguments, joining each value-taking option to its value: {"coinche", "-n", "Ana"}
 * becomes {"coinche", "--name=Ana"}, and argc drops from 3 to 2. The copies live in storage_, and
 * pointers_ presents them in the shape of argv.
 */
#include "ProtectedArguments.h"

namespace {
// The client's options that take a value (LaunchOptions), long and short.
bool takesValue(const QByteArray &argument)
{
    static const QByteArray options[] = {"--name", "--email", "--password", "--avatar",
                                         "-n", "-e", "-p", "-a"};
    for (const QByteArray &option : options) {
        if (argument == option)
            return true;
    }
    return false;
}

QByteArray longForm(const QByteArray &option)
{
    if (option.startsWith("--"))
        return option;
    static const struct { const char *shortName; const char *longName; } names[] = {
        {"-n", "--name"}, {"-e", "--email"}, {"-p", "--password"}, {"-a", "--avatar"}};
    for (const auto &name : names) {
        if (option == name.shortName)
            return name.longName;
    }
    return option;
}
} // namespace

ProtectedArguments::ProtectedArguments(int argc, char **argv)
{
    for (int i = 0; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--") {
            // What follows is not options: kept as it is.
            for (; i < argc; ++i)
                storage_.append(QByteArray(argv[i]));
            break;
        }
        // The program name is not taken for an option, and an option that ends the line without a
        // value is passed on unchanged.
        if (i > 0 && i + 1 < argc && takesValue(argument)) {
            storage_.append(longForm(argument) + '=' + QByteArray(argv[++i]));
            continue;
        }
        storage_.append(argument);
    }
    // Pointers are taken once the list is complete; data() detaches, so each one points at
    // storage_'s own bytes.
    for (QByteArray &argument : storage_)
        pointers_.push_back(argument.data());
    argc_ = int(storage_.size());
    // argv[argc] is a null pointer, as main's.
    pointers_.push_back(nullptr);
}
