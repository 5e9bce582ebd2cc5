#include "base/questions.h"

TQuestions &AcceptAllQuestions()
{
    static TAcceptAllQuestions questions;
    return questions;
}
