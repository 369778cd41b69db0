// SPDX-License-Identifier: MIT
#include "ui/spin_edit.h"

#include <QLineEdit>
#include <algorithm>
#include <optional>

namespace {

// More significant digits than this cannot be inside any range a spin box holds, so the
// number is only compared by its sign; this also keeps the arithmetic below in range.
constexpr qsizetype MaxSignificantDigits = 9;

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The value of a decimal integer (an optional sign and at least one digit), or nothing
// when the text is not one: a fraction such as "8.7" is not an integer either. A huge
// magnitude is reported as a value beyond any int range bound, with its sign.
std::optional<long long> IntegerValue(const QString& text) {
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  if (i == text.size()) return std::nullopt;
  for (qsizetype k = i; k < text.size(); ++k) {
    if (!IsDigit(text[k])) return std::nullopt;
  }

  while (i < text.size() - 1 && text[i] == u'0') ++i;
  long long magnitude = 0;
  if (text.size() - i > MaxSignificantDigits) {
    magnitude = 10'000'000'000LL;  // beyond every int bound
  } else {
    for (; i < text.size(); ++i) magnitude = magnitude * 10 + (text[i].unicode() - u'0');
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
  // Out-of-range text is corrected by our fixup, never reverted to the old value.
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  // Which arrows are enabled depends on the text, so they are redrawn as it changes.
  connect(this, &QSpinBox::textChanged, this, [this] { update(); });
}

int TSpinEdit::Interpret(const QString& text) const {
  const std::optional<long long> number = IntegerValue(text.trimmed());
  if (!number) return minimum();
  return static_cast<int>(std::clamp<long long>(*number, minimum(), maximum()));
}

int TSpinEdit::Value() {
  const int corrected = Interpret(text());
  ShowValue(corrected);
  return corrected;
}

void TSpinEdit::ShowValue(int value) {
  setValue(value);
  // setValue leaves the text alone when the value itself did not change.
  if (text() != textFromValue(this->value())) lineEdit()->setText(textFromValue(this->value()));
}

QValidator::State TSpinEdit::validate(QString& input, int& /*pos*/) const {
  const QString separator = locale().decimalPoint();
  for (qsizetype i = 0; i < input.size(); ++i) {
    const QChar c = input[i];
    if (IsDigit(c) || c == u'+' || c == u'-') continue;
    if (input.mid(i, separator.size()) == separator) {
      i += separator.size() - 1;
      continue;
    }
    return QValidator::Invalid;
  }
  const std::optional<long long> number = IntegerValue(input);
  const bool exact =
      number &&
      input == textFromValue(static_cast<int>(std::clamp<long long>(*number, minimum(), maximum())));
  return exact ? QValidator::Acceptable : QValidator::Intermediate;
}

void TSpinEdit::fixup(QString& input) const { input = textFromValue(Interpret(input)); }

int TSpinEdit::valueFromText(const QString& text) const { return Interpret(text); }

void TSpinEdit::stepBy(int steps) {
  // Correct the text first, so that the stock step starts from exact text and the
  // stored value; it stops at the bounds itself.
  ShowValue(Interpret(text()));
  QSpinBox::stepBy(steps);
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
  if (isReadOnly()) return StepNone;
  if (wrapping()) return StepUpEnabled | StepDownEnabled;
  // An arrow is enabled when pressing it changes what is shown: it steps, or it
  // only corrects text such as "12" whose value is already at the bound.
  const int shown = Interpret(text());
  const bool exact = text() == textFromValue(shown);
  StepEnabled enabled = StepNone;
  if (shown < maximum() || !exact) enabled |= StepUpEnabled;
  if (shown > minimum() || !exact) enabled |= StepDownEnabled;
  return enabled;
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  Value();
  QSpinBox::focusOutEvent(event);
}
