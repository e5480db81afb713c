#!/bin/sh
# Runs the test program $1, whose row "a row that throws" lets an error of the program escape:
# that row must fail by name, with the error's text, and the rest of the program must still run.
out=$("$1" 2>&1)
status=$?
printf '%s\n' "$out"
fail() {
  echo "check-row-errors: $1" >&2
  exit 1
}
printf '%s\n' "$out" | grep -q '^FAIL!  : RowErrorsTest::rows(a row that throws) error escaped the test: .*row' ||
  fail "the row that throws is not reported as its own failure"
printf '%s\n' "$out" | grep -q '^PASS   : RowErrorsTest::rows(the row after it)' ||
  fail "the row after it did not run"
printf '%s\n' "$out" | grep -q '^PASS   : RowErrorsTest::afterTheRows()' ||
  fail "the test function after it did not run"
# QtTest's status is the number of failed functions.
[ "$status" -eq 1 ] || fail "status $status, not 1"
