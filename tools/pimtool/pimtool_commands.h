// The store work of pimtool's commands. Each Check* validates the words
// and options without touching the store (message and false on bad input);
// each Run* then does the work and returns the exit code.
#pragma once
#include <string>
#include <vector>

#include "tools/pimtool/pimtool_options.h"

struct AddRequest {
  std::u16string subject, location, categories, body;
  std::vector<std::pair<std::u16string, std::u16string>> attendees;  // name, address
  DATE start = 0, end = 0;
  bool allDay = false, isPrivate = false;
  long reminder = -1, busy = 2;
  bool recurring = false;
  long kind = 0, interval = 1, days = 0, dayOfMonth = 0, instance = 0, month = 0, count = 0;
  DATE until = 0;
  int line = 0;  // its line in an add --file, 0 from the command line
};
// One request from the options, or one a line from add --file FILE|-.
bool CheckAdd(const std::vector<std::string>& args, std::vector<AddRequest>* requests, std::string* error);
// Saves them all in one transaction (or none) and prints their identifiers in order.
int RunAdd(const std::vector<AddRequest>& requests);

struct ListRequest {
  DATE from = 0, to = 0;
};
bool CheckList(const std::vector<std::string>& args, ListRequest* request, std::string* error);
int RunList(const ListRequest& request);

// Every stored field of one appointment, its pattern, recipients and
// exceptions, as one line of JSON.
bool CheckShow(const std::vector<std::string>& args, long* oid, std::string* error);
int RunShow(long oid);

bool CheckDelete(const std::vector<std::string>& args, long* oid, std::string* error);
int RunDelete(long oid);

struct ContactRequest {
  bool add = false;
  std::u16string fileAs, first, middle, last, company, email1, email2, email3, categories;
};
bool CheckContacts(const std::vector<std::string>& args, ContactRequest* request, std::string* error);
int RunContacts(const ContactRequest& request);
