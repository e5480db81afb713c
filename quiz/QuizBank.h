#pragma once

#include "core/FixedTable.h"

// The quiz bank of the shared module: nine parallel tables of text indexed by question number,
// slots 0 to 10, of which 1 to 10 are written.
namespace Module {

using BankTable = FixedTable<0, 10>;

extern BankTable QuestionText;
extern BankTable AnswerA;
extern BankTable AnswerB;
extern BankTable AnswerC;
extern BankTable AnswerD;
extern BankTable PointsA;
extern BankTable PointsB;
extern BankTable PointsC;
extern BankTable PointsD;

// The points table of an answer: 0 for A, 1 for B, 2 for C, 3 for D.
BankTable &PointsOf(int answer);

// Writes slots 1 to 10 of all nine tables with the one built-in test; slot 0 is never written.
void LoadTest();

} // namespace Module
