// SPDX-License-Identifier: MIT
#pragma once

// A window's component as a test reaches it: by its objectName, as every component is
// named after itself. The windows keep their components to themselves.

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

// The descendant of `parent` named `name` and of type T (the nearest one: Qt looks at
// the direct children first). A missing one fails the test there, naming what was sought,
// instead of leaving a null pointer to crash on later.
template <typename T>
T* Child(const QObject& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) {
    const std::string what =
        parent.objectName().toStdString() + " has no " + T::staticMetaObject.className() + " named " + name;
    ADD_FAILURE() << what;
    throw std::logic_error(what);
  }
  return child;
}
