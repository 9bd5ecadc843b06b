#pragma once

#include <QByteArray>
#include <QStringList>
#include <vector>

// The argv of an exec-family call: the arguments in the locale's encoding, ended by a null pointer.
class ArgumentVector {
public:
    explicit ArgumentVector(const QStringList &arguments);
    ArgumentVector(const ArgumentVector &) = delete;
    ArgumentVector &operator=(const ArgumentVector &) = delete;

    char *const *data() const { return m_pointers.data(); }
    const char *program() const { return m_pointers.front(); }

private:
    std::vector<QByteArray> m_encoded;
    std::vector<char *> m_pointers;
};
