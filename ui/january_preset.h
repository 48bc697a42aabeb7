#pragma once

class TForm1;

// Puts the window and the model into the state that selecting January leaves, except the
// picture and the sun curve: tables built, January's fitted values in the fields and, through
// them, in the model, the step read, the sun coefficients of 15 January, t = 0 and fresh result
// labels. Stands in for the full start-up until the month list is filled at start.
void StartWithJanuary(TForm1& form);
