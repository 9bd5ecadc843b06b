/*
 * Encodes every argument first, then points into the byte arrays it keeps.
 */
#include "runner/argument_vector.h"

#include <QFile>

ArgumentVector::ArgumentVector(const QStringList &arguments) {
    m_encoded.reserve(arguments.size());
    for (const QString &argument : arguments)
        m_encoded.push_back(QFile::encodeName(argument));
    m_pointers.reserve(m_encoded.size() + 1);
    for (QByteArray &argument : m_encoded)
        m_pointers.push_back(argument.data());
    // With no arguments this is the only entry, so program() returns null.
    m_pointers.push_back(nullptr);
}
