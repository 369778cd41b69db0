#include "ui/spin_edit.h"

#include <QLineEdit>
#include <algorithm>
#include <optional>

namespace {

// More integer digits than this cannot be inside any range a spin box holds, so the
// number is only compared by its sign; this also keeps the arithmetic below in range.
constexpr qsizetype kMaxSignificantDigits = 9;

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The integer part of a decimal number, truncated toward zero, or nothing when the
// text is not such a number. A huge magnitude is reported as a value beyond any
// int range bound, with its sign.
std::optional<long long> TruncatedNumber(const QString& text, const QString& separator) {
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';

  const qsizetype intStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const QString intDigits = text.mid(intStart, i - intStart);

  qsizetype fracDigits = 0;
  if (!separator.isEmpty() && text.mid(i, separator.size()) == separator) {
    i += separator.size();
    while (i < text.size() && IsDigit(text[i])) ++i, ++fracDigits;
  }
  if (i != text.size() || (intDigits.isEmpty() && fracDigits == 0)) return std::nullopt;

  qsizetype first = 0;
  while (first < intDigits.size() && intDigits[first] == u'0') ++first;
  long long magnitude = 0;
  if (intDigits.size() - first > kMaxSignificantDigits) {
    magnitude = 10'000'000'000LL;  // beyond every int bound
  } else {
    for (qsizetype k = first; k < intDigits.size(); ++k)
      magnitude = magnitude * 10 + (intDigits[k].unicode() - u'0');
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
  // Out-of-range text is corrected by our fixup, never reverted to the old value.
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int TSpinEdit::Interpret(const QString& text) const {
  const std::optional<long long> number = TruncatedNumber(text.trimmed(), locale().decimalPoint());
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
  const std::optional<long long> number = TruncatedNumber(input, separator);
  const bool exact =
      number &&
      input == textFromValue(static_cast<int>(std::clamp<long long>(*number, minimum(), maximum())));
  return exact ? QValidator::Acceptable : QValidator::Intermediate;
}

void TSpinEdit::fixup(QString& input) const { input = textFromValue(Interpret(input)); }

int TSpinEdit::valueFromText(const QString& text) const { return Interpret(text); }

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  Value();
  QSpinBox::focusOutEvent(event);
}
