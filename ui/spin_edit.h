// SPDX-License-Identifier: MIT
#pragma once

#include <QSpinBox>

// An integer field with up/down arrows whose text is read forgivingly: the user may
// type any mix of digits, signs and the decimal separator, and every text maps to a
// value inside [minimum(), maximum()]:
//   - a decimal integer (optional sign, then digits) is clamped to the nearest bound;
//   - anything else (an empty field, a lone sign, a fraction such as "8.7") gives
//     minimum().
// A stock QSpinBox refuses to hold "12" in a 3..10 box and never clamps; this one
// accepts the text while it is typed and corrects it when the focus leaves or when
// the value is read through Value(). An arrow (key or button) steps from the value of
// the text now shown, read by the same rule, and never past a bound: "1" then Up in a
// 2..4 box shows 3, "12" then Down in a 3..10 box shows 9.
class TSpinEdit : public QSpinBox {
  Q_OBJECT

 public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  // The value of the text now shown, by the rule above; the shown text is corrected
  // to it. Use this, not value(), to read a field the user may still be typing in:
  // Enter does not move the focus, so the text can still be uncorrected.
  int Value();

  // Sets the value and shows exactly its text, whatever was typed before.
  void ShowValue(int value);

  // The rule itself, for any text and the box's current range and locale.
  int Interpret(const QString& text) const;

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;
  int valueFromText(const QString& text) const override;
  // A stock spin box steps only from text that is already exact, and enables its
  // arrows by the value last stored; both follow the shown text here instead.
  void stepBy(int steps) override;
  StepEnabled stepEnabled() const override;
  void focusOutEvent(QFocusEvent* event) override;
};
