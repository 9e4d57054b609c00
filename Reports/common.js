// The helpers shared by the document templates, included by each of them with
// <script src="common.js"/>: texts of values, the parties of an invoice
// (firm, person, account, position, invoice), their requisites and the
// signature sides, the totals with or without VAT and days in words.

function t(v) { return v == null || v === false ? "" : String(v); }
function money(v) { return Format(v == null ? 0 : v, "0.00"); }
function day(v) { return v == null ? "" : Format(v, "dd.mm.yyyy"); }
function words(v) { return SumWrite(v == null ? 0 : v, True).trim(); }
function dateWords(v) { return v == null ? "" : DateWrite(v); }
// The totals under the lines: the VAT line only when a line bears VAT.
function vatBorne() { return Number(fbScore.Sum_PDV || 0) != 0; }
function totalsLabels() { return vatBorne() ? "Разом без ПДВ:\nПДВ 20 %:\nВсього з ПДВ:" : "Разом без ПДВ:\nВсього:"; }
function totalsValues() {
  return money(fbScore.Summ) + "\n" + (vatBorne() ? money(fbScore.Sum_PDV) + "\n" : "") + money(fbScore.Sum_Full);
}
function vatText(prefix) { return vatBorne() ? prefix + money(fbScore.Sum_PDV) + " грн" : "без ПДВ"; }
// "21 день", "22 дні", "25 днів"; with an adjective "22 календарні дні".
function days(v, adj) {
  var n = Math.abs(Math.round(Number(v) || 0)), d = n % 10, h = n % 100;
  var form = d == 1 && h != 11 ? 0 : d >= 2 && d <= 4 && (h < 12 || h > 14) ? 1 : 2;
  // the number stays on the line of its noun
  return t(v) + "\u00a0" + (adj ? adj + ["ий", "і", "их"][form] + " " : "") + ["день", "дні", "днів"][form];
}
function join(list, sep) {
  var out = [];
  for (var i = 0; i < list.length; i++) if (t(list[i]).trim() != "") out.push(t(list[i]).trim());
  return out.join(sep);
}
function position(firmId, peopleId) {
  var p = { nom: "", dat: "", gen: "" };
  if (!firmId || !peopleId) return p;
  if (!LocateData("DM1.QbFirm", "ID_Firm", firmId)) return p;
  if (!LocateData("DM1.TbWorking", "ID_People", peopleId)) return p;
  var kind = fbWorking.ID_TypeWorking;
  if (kind == null || !LocateData("DM2.TbTypeWorking", "ID_TypeWorking", kind)) return p;
  p.nom = t(dValue("DM2.TbTypeWorking", "Name"));
  p.dat = t(dValue("DM2.TbTypeWorking", "Name2")) || p.nom;
  p.gen = t(dValue("DM2.TbTypeWorking", "Name3")) || p.nom;
  return p;
}
function person(id) {
  var p = { name: "", dat: "", gen: "", initials: "", ipn: "", address: "", phone: "", passport: "" };
  if (!id || !LocateData("DM1.QbPeople", "ID_People", id)) return p;
  p.name = t(fbPeople.Family);
  p.dat = t(fbPeople.Family2) || p.name;
  p.gen = t(fbPeople.Family3) || p.name;
  p.initials = p.name ? ShortFamily(p.name) : "";
  p.surname = p.name ? FamilyShort(p.name) : "";
  p.ipn = t(fbPeople.Taxcode);
  p.address = t(fbPeople.Address);
  p.phone = t(fbPeople.Phone);
  var pas = join([t(fbPeople.Pas_Serial) + " " + t(fbPeople.Pas_Number),
                  fbPeople.Pas_Take ? "виданий " + t(fbPeople.Pas_Take) : "",
                  fbPeople.Pas_Date ? day(fbPeople.Pas_Date) : ""], ", ");
  p.passport = pas;
  return p;
}
function account(firmId, accountId) {
  var a = { number: "", mfo: "", bank: "" };
  if (!firmId || !LocateData("DM1.QbFirm", "ID_Firm", firmId)) return a;
  if (accountId) { if (!LocateData("DM1.TbBankScore", "ID_BankScore", accountId)) return a; }
  else if (RecordCount("DM1.TbBankScore") == 0) return a;
  a.number = t(fbBankScore.CountNumber);
  a.mfo = fbBankScore.ID_Bank == null ? "" : Format(fbBankScore.ID_Bank, "000000");
  if (fbBankScore.ID_Bank != null && LocateData("DM1.QbBank", "ID_Bank", fbBankScore.ID_Bank)) a.bank = t(fbBank.Name);
  return a;
}
function firm(id, accountId, peopleId) {
  var f = { name: "", short: "", gen: "", dat: "", edrpou: "", ipn: "", cert: "", address: "", phone: "", license: "" };
  if (id && LocateData("DM1.QbFirm", "ID_Firm", id)) {
    f.name = t(fbFirm.Name_Who);
    f.short = t(fbFirm.Name_Small) || f.name;
    f.gen = t(fbFirm.Name_Whom) || f.name;
    f.dat = t(fbFirm.Name_Towhom) || f.name;
    f.edrpou = t(fbFirm.ID_Number);
    f.ipn = t(fbFirm.ID_Taxpdv);
    f.cert = t(fbFirm.Num_Doc);
    f.address = t(fbFirm.Address);
    f.phone = t(fbFirm.Phone);
    f.license = t(fbFirm.License);
  }
  f.account = account(id, accountId);
  f.head = person(peopleId);
  f.post = position(id, peopleId);
  return f;
}
// The parties of the current invoice: the office (registrar), the
// administrator and the customer, firm or person by the customer's kind.
var D = null;
function invoice() {
  D = {};
  D.reg = firm(fbScore.Reg_Firm, fbScore.Reg_BankScore, fbScore.Reg_People);
  D.admin = firm(fbScore.Admin_Firm, fbScore.Admin_BankScore, fbScore.Admin_People);
  D.accountant = person(fbScore.Reg_Writeing);
  D.legal = fbScore.Cust_TypeUser > 2;
  if (D.legal) {
    D.cust = firm(fbScore.Cust_Firm, fbScore.Cust_BankScore, fbScore.Cust_People);
  } else {
    var p = person(fbScore.Cust_People);
    D.cust = { name: p.name || t(fbScore.Cust_Name), gen: p.gen, dat: p.dat, edrpou: "", ipn: p.ipn,
               address: p.address, phone: p.phone, passport: p.passport, initials: p.initials,
               account: { number: "", mfo: "", bank: "" }, head: p, post: { nom: "", dat: "", gen: "" } };
  }
  if (!D.cust.name) D.cust.name = t(fbScore.Cust_Name);
  D.place = D.reg.address ? D.reg.address.split(",")[0] : "";
  return "";
}
// "в особі директора Петренка Івана Петровича"
function inPerson(f) {
  if (!f.head || !f.head.name) return "";
  var post = f.post.gen ? f.post.gen.charAt(0).toLowerCase() + f.post.gen.slice(1) + " " : "";
  return "в особі " + post + f.head.gen;
}
function requisites(f, legal) {
  var lines = [f.name];
  if (legal) {
    if (f.edrpou) lines.push("Код ЄДРПОУ " + f.edrpou);
    if (f.ipn) lines.push("ІПН " + f.ipn);
    if (f.cert) lines.push("Свідоцтво платника ПДВ № " + f.cert);
  } else {
    if (f.ipn) lines.push("Реєстраційний номер облікової картки платника податків " + f.ipn);
    if (f.passport) lines.push("Паспорт " + f.passport);
  }
  if (f.address) lines.push("Адреса: " + f.address);
  if (f.phone) lines.push("Тел. " + f.phone);
  if (f.account && f.account.number) lines.push("р/р " + f.account.number + (f.account.bank ? " в " + f.account.bank : ""));
  if (f.account && f.account.mfo) lines.push("МФО " + f.account.mfo);
  return lines.join("\n");
}
// One side of the signatures: its title, requisites, signature line.
function side(title, f, legal) {
  var who = legal ? f.head.initials : (f.initials || (f.head ? f.head.initials : ""));
  var post = legal && f.post && f.post.nom ? f.post.nom.charAt(0).toUpperCase() + f.post.nom.slice(1) + " " : "";
  return title + "\n" + requisites(f, legal) + "\n\n" + post + "________\u00a0" + who.replace(/ /g, "\u00a0") + (legal ? "\nМ.П." : "");
}
// Both sides side by side: the requisites padded to the same height so
// that the signature lines stand level.
function sides(t1, f1, l1, t2, f2, l2) {
  var a = side(t1, f1, l1).split("\n"), b = side(t2, f2, l2).split("\n");
  var sa = a.length - (l1 ? 4 : 3), sb = b.length - (l2 ? 4 : 3);
  while (sa < sb) { a.splice(sa, 0, ""); sa++; }
  while (sb < sa) { b.splice(sb, 0, ""); sb++; }
  return [a.join("\n"), b.join("\n")];
}
