<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk" sourcelanguage="ru">
<context>
    <name>AdminEditors</name>
    <message>
        <source>Види прав доступу</source>
        <translation>Види прав доступу</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Найменування</source>
        <translation>Найменування</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить правило </source>
        <translation>Ви впевнені, що бажаєте видалити правило </translation>
    </message>
</context>
<context>
    <name>AdminText</name>
    <message>
        <source>Неверное имя пользователя или пароль !</source>
        <translation>Неправильне ім&apos;я користувача або пароль !</translation>
    </message>
    <message>
        <source>Вы списке пользователей как минимум один пользователь должен иметь права администратора !</source>
        <translation>У списку користувачів щонайменше один користувач повинен мати права адміністратора !</translation>
    </message>
    <message>
        <source>Удалять пользователя с правами администратора не рекомендуется !
Скорректируйте группу для текущего пользователя и тогда сможете его удалить.</source>
        <translation>Видаляти користувача з правами адміністратора не рекомендується !
Змініть групу поточного користувача, і тоді зможете його видалити.</translation>
    </message>
    <message>
        <source>Перед збереженням необхідно заповнити поля &quot;І&apos;мя&quot;, &quot;Користувач&quot; и &quot;Група&quot; !</source>
        <translation>Перед збереженням необхідно заповнити поля &quot;Ім&apos;я&quot;, &quot;Користувач&quot; і &quot;Група&quot; !</translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте змінити параметри адміністратора ?
Будьте уважні, що як мінімум один користувач повинен мати параметри адміністратора !</source>
        <translation>Ви впевнені, що бажаєте змінити параметри адміністратора ?
Будьте уважні, що як мінімум один користувач повинен мати параметри адміністратора !</translation>
    </message>
    <message>
        <source>Удалять группу администратор не рекомендуется !</source>
        <translation>Видаляти групу адміністраторів не рекомендується !</translation>
    </message>
    <message>
        <source>Перед сохранением необходимо заполнить поля &quot;Группа&quot; и &quot;Комментарии&quot; !</source>
        <translation>Перед збереженням необхідно заповнити поля &quot;Група&quot; і &quot;Коментарі&quot; !</translation>
    </message>
    <message>
        <source>Внимание ! Администратор должен иметь право &quot;Администрирование доступа пользователей&quot;.</source>
        <translation>Увага ! Адміністратор повинен мати право &quot;Адміністрування доступу користувачів&quot;.</translation>
    </message>
    <message>
        <source>Прежде чем сохранить необходимо заполнить поле &quot;Код записи&quot; и &quot;Наименование&quot; !</source>
        <translation>Перед тим, як зберегти, необхідно заповнити поля &quot;Код запису&quot; і &quot;Найменування&quot; !</translation>
    </message>
</context>
<context>
    <name>Administration</name>
    <message>
        <source>Вы уверены, что хотите удалить пользователя </source>
        <translation>Ви впевнені, що бажаєте видалити користувача </translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить правило </source>
        <translation>Ви впевнені, що бажаєте видалити правило </translation>
    </message>
    <message>
        <source>такий логін на сервері вже є</source>
        <translation>такий логін на сервері вже є</translation>
    </message>
    <message>
        <source>логін, під яким ви працюєте, не має права керувати логінами та ролями сервера</source>
        <translation>логін, під яким ви працюєте, не має права керувати логінами та ролями сервера</translation>
    </message>
    <message>
        <source>логін ще має об&apos;єкти або права в інших базах даних сервера</source>
        <translation>логін ще має об&apos;єкти або права в інших базах даних сервера</translation>
    </message>
    <message>
        <source>такого логіна на сервері немає</source>
        <translation>такого логіна на сервері немає</translation>
    </message>
    <message>
        <source>сервер бази даних відмовив</source>
        <translation>сервер бази даних відмовив</translation>
    </message>
    <message>
        <source>Логін &quot;%1&quot;: не вдалося %2 — %3. Зміни не збережено.</source>
        <translation>Логін &quot;%1&quot;: не вдалося %2 — %3. Зміни не збережено.</translation>
    </message>
    <message>
        <source>прочитати користувачів бази даних</source>
        <translation>прочитати користувачів бази даних</translation>
    </message>
    <message>
        <source>створити</source>
        <translation>створити</translation>
    </message>
    <message>
        <source>надати доступ до бази даних</source>
        <translation>надати доступ до бази даних</translation>
    </message>
    <message>
        <source>додати до ролі %1</source>
        <translation>додати до ролі %1</translation>
    </message>
    <message>
        <source>Пароль логіна &quot;%1&quot; не змінено: у полі &quot;Пароль&quot; не його поточний пароль. Зміни не збережено.</source>
        <translation>Пароль логіна &quot;%1&quot; не змінено: у полі &quot;Пароль&quot; не його поточний пароль. Зміни не збережено.</translation>
    </message>
    <message>
        <source>змінити пароль</source>
        <translation>змінити пароль</translation>
    </message>
    <message>
        <source>вивести з ролі %1</source>
        <translation>вивести з ролі %1</translation>
    </message>
    <message>
        <source>Користувача &quot;%1&quot; не видалено: під його логіном ви зараз працюєте.</source>
        <translation>Користувача &quot;%1&quot; не видалено: під його логіном ви зараз працюєте.</translation>
    </message>
    <message>
        <source>видалити</source>
        <translation>видалити</translation>
    </message>
</context>
<context>
    <name>Backup</name>
    <message>
        <source>Файлу %1 немає.</source>
        <translation>Файлу %1 немає.</translation>
    </message>
    <message>
        <source>Файл %1 не є базою даних програми.</source>
        <translation>Файл %1 не є базою даних програми.</translation>
    </message>
    <message>
        <source>Файл %1 не вдалося відкрити.</source>
        <translation>Файл %1 не вдалося відкрити.</translation>
    </message>
    <message>
        <source>Файл %1 пошкоджений: перевірка цілісності його не пройшла.</source>
        <translation>Файл %1 пошкоджений: перевірка цілісності його не пройшла.</translation>
    </message>
    <message>
        <source>У файлі %1 немає таблиць документів програми.</source>
        <translation>У файлі %1 немає таблиць документів програми.</translation>
    </message>
    <message>
        <source>Файлу бази даних %1 немає.</source>
        <translation>Файлу бази даних %1 немає.</translation>
    </message>
    <message>
        <source>Резервна копія не пройшла перевірку, її не збережено. </source>
        <translation>Резервна копія не пройшла перевірку, її не збережено. </translation>
    </message>
    <message>
        <source>Базу даних не відновлено. </source>
        <translation>Базу даних не відновлено. </translation>
    </message>
    <message>
        <source>Базу даних %1 не відновлено з копії %2: файл зайнятий іншою робочою станцією або немає доступу. Дані бази не змінено.</source>
        <translation>Базу даних %1 не відновлено з копії %2: файл зайнятий іншою робочою станцією або немає доступу. Дані бази не змінено.</translation>
    </message>
    <message>
        <source>Файл %1 змінився після того, як резервну копію зроблено, або пошкоджений: його контрольна сума не збігається з записаною в %2.</source>
        <translation>Файл %1 змінився після того, як резервну копію зроблено, або пошкоджений: його контрольна сума не збігається з записаною в %2.</translation>
    </message>
    <message>
        <source>Резервну копію не зроблено: її скасовано.</source>
        <translation>Резервну копію не зроблено: її скасовано.</translation>
    </message>
</context>
<context>
    <name>BackupCommand</name>
    <message>
        <source>Файл «%1» не вдалося записати.</source>
        <translation>Файл «%1» не вдалося записати.</translation>
    </message>
    <message>
        <source>Бази даних «%1» немає.</source>
        <translation>Бази даних «%1» немає.</translation>
    </message>
    <message>
        <source>Резервну копію збережено й перевірено: %1</source>
        <translation>Резервну копію збережено й перевірено: %1</translation>
    </message>
    <message>
        <source>Резервну копію не зроблено.</source>
        <translation>Резервну копію не зроблено.</translation>
    </message>
    <message>
        <source>Копію pg_dump збережено: %1</source>
        <translation>Копію pg_dump збережено: %1</translation>
    </message>
    <message>
        <source>Програму %1 не знайдено (пакунок postgresql-client).</source>
        <translation>Програму %1 не знайдено (пакунок postgresql-client).</translation>
    </message>
    <message>
        <source>Не вдалося підготувати пароль для %1.</source>
        <translation>Не вдалося підготувати пароль для %1.</translation>
    </message>
    <message>
        <source>%1 не виконав роботу з базою даних сервера %2.</source>
        <translation>%1 не виконав роботу з базою даних сервера %2.</translation>
    </message>
</context>
<context>
    <name>BankStatement</name>
    <message>
        <source>Запис %1: сума &quot;%2&quot; не є числом.</source>
        <translation>Запис %1: сума &quot;%2&quot; не є числом.</translation>
    </message>
    <message>
        <source>Запис %1: немає дати проведення.</source>
        <translation>Запис %1: немає дати проведення.</translation>
    </message>
    <message>
        <source>Файл виписки завеликий.</source>
        <translation>Файл виписки завеликий.</translation>
    </message>
    <message>
        <source>Файл виписки містить опис типу документа (DTD); такий файл не приймається.</source>
        <translation>Файл виписки містить опис типу документа (DTD); такий файл не приймається.</translation>
    </message>
    <message>
        <source>Файл не є випискою банку у форматі camt.053.</source>
        <translation>Файл не є випискою банку у форматі camt.053.</translation>
    </message>
    <message>
        <source>Файл виписки пошкоджено: занадто глибока вкладеність.</source>
        <translation>Файл виписки пошкоджено: занадто глибока вкладеність.</translation>
    </message>
    <message>
        <source>У виписці забагато записів.</source>
        <translation>У виписці забагато записів.</translation>
    </message>
    <message>
        <source>Не вдалося відкрити файл %1.</source>
        <translation>Не вдалося відкрити файл %1.</translation>
    </message>
    <message>
        <source>(не імпортувати)</source>
        <translation>(не імпортувати)</translation>
    </message>
    <message>
        <source>Референс операції</source>
        <translation>Референс операції</translation>
    </message>
    <message>
        <source>Номер документа</source>
        <translation>Номер документа</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Сума (зі знаком)</source>
        <translation>Сума (зі знаком)</translation>
    </message>
    <message>
        <source>Кредит (надходження)</source>
        <translation>Кредит (надходження)</translation>
    </message>
    <message>
        <source>Дебет (списання)</source>
        <translation>Дебет (списання)</translation>
    </message>
    <message>
        <source>Платник</source>
        <translation>Платник</translation>
    </message>
    <message>
        <source>Код ЄДРПОУ / РНОКПП платника</source>
        <translation>Код ЄДРПОУ / РНОКПП платника</translation>
    </message>
    <message>
        <source>Рахунок платника</source>
        <translation>Рахунок платника</translation>
    </message>
    <message>
        <source>Призначення платежу</source>
        <translation>Призначення платежу</translation>
    </message>
    <message>
        <source>Вкажіть стовпець дати.</source>
        <translation>Вкажіть стовпець дати.</translation>
    </message>
    <message>
        <source>Вкажіть стовпець суми або кредиту (надходження).</source>
        <translation>Вкажіть стовпець суми або кредиту (надходження).</translation>
    </message>
    <message>
        <source>Рядок %1: &quot;%2&quot; не є датою.</source>
        <translation>Рядок %1: &quot;%2&quot; не є датою.</translation>
    </message>
    <message>
        <source>Рядок %1: немає суми.</source>
        <translation>Рядок %1: немає суми.</translation>
    </message>
    <message>
        <source>Рядок %1: &quot;%2&quot; не є сумою.</source>
        <translation>Рядок %1: &quot;%2&quot; не є сумою.</translation>
    </message>
    <message>
        <source>У виписці забагато рядків.</source>
        <translation>У виписці забагато рядків.</translation>
    </message>
    <message>
        <source>не знайдено</source>
        <translation>не знайдено</translation>
    </message>
    <message>
        <source>за штрих-кодом</source>
        <translation>за штрих-кодом</translation>
    </message>
    <message>
        <source>за номером рахунку</source>
        <translation>за номером рахунку</translation>
    </message>
    <message>
        <source>за платником і сумою</source>
        <translation>за платником і сумою</translation>
    </message>
    <message>
        <source>вибрано вручну</source>
        <translation>вибрано вручну</translation>
    </message>
    <message>
        <source>вже імпортовано</source>
        <translation>вже імпортовано</translation>
    </message>
    <message>
        <source>повтор рядка у файлі</source>
        <translation>повтор рядка у файлі</translation>
    </message>
    <message>
        <source>Не вибрано жодного надходження; нічого не імпортовано.</source>
        <translation>Не вибрано жодного надходження; нічого не імпортовано.</translation>
    </message>
    <message>
        <source>рядок виписки з референсом %1 вже імпортовано.</source>
        <translation>рядок виписки з референсом %1 вже імпортовано.</translation>
    </message>
    <message>
        <source>рахунку, вибраного для надходження, вже немає в базі.</source>
        <translation>рахунку, вибраного для надходження, вже немає в базі.</translation>
    </message>
    <message>
        <source>Рядок %1: %2 Нічого не імпортовано.</source>
        <translation>Рядок %1: %2 Нічого не імпортовано.</translation>
    </message>
    <message>
        <source>%1 Нічого не імпортовано.</source>
        <translation>%1 Нічого не імпортовано.</translation>
    </message>
    <message>
        <source>Файл виписки пошкоджено: його XML не прочитано в рядку %1.</source>
        <translation>Файл виписки пошкоджено: його XML не прочитано в рядку %1.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Невідомий параметр «%1».</source>
        <translation>Невідомий параметр «%1».</translation>
    </message>
    <message>
        <source>Використання:
  hox2                         програма з вікнами
  hox2 --help                  ця довідка
  hox2 --version               версія програми
  hox2 --backup ФАЙЛ           резервна копія бази даних без вікон
  hox2 --print ШАБЛОН --document КЛЮЧ --pdf ФАЙЛ
  hox2 --print ШАБЛОН --period ДД.ММ.РРРР ДД.ММ.РРРР --pdf ФАЙЛ
  hox2 --init-server ХОСТ[:ПОРТ]
  hox2 --copy-database ЗВІДКИ КУДИ [--force]
  hox2 --drop-database ХОСТ[:ПОРТ] БАЗА
</source>
        <translation>Використання:
  hox2                         програма з вікнами
  hox2 --help                  ця довідка
  hox2 --version               версія програми
  hox2 --backup ФАЙЛ           резервна копія бази даних без вікон
  hox2 --print ШАБЛОН --document КЛЮЧ --pdf ФАЙЛ
  hox2 --print ШАБЛОН --period ДД.ММ.РРРР ДД.ММ.РРРР --pdf ФАЙЛ
  hox2 --init-server ХОСТ[:ПОРТ]
  hox2 --copy-database ЗВІДКИ КУДИ [--force]
  hox2 --drop-database ХОСТ[:ПОРТ] БАЗА
</translation>
    </message>
</context>
<context>
    <name>Connection</name>
    <message>
        <source>Связь MS SQL 2000 базой DAX</source>
        <translation>Зв&apos;язок MS SQL 2000 з базою DAX</translation>
    </message>
</context>
<context>
    <name>CopyProgressWindow</name>
    <message>
        <source>Рух процесу</source>
        <translation>Рух процесу</translation>
    </message>
</context>
<context>
    <name>DataView</name>
    <message>
        <source>Такий запис уже є: одне з його значень вже використовується</source>
        <translation>Такий запис уже є: одне з його значень вже використовується</translation>
    </message>
    <message>
        <source> уже используется</source>
        <translation> вже використовується</translation>
    </message>
    <message>
        <source> вже використовується</source>
        <translation> вже використовується</translation>
    </message>
    <message>
        <source>Запис таблиці %1 з кодом %2 видалено на іншому робочому місці. Перечитайте список.</source>
        <translation>Запис таблиці %1 з кодом %2 видалено на іншому робочому місці. Перечитайте список.</translation>
    </message>
    <message>
        <source>Запис таблиці %1 з кодом %2 змінено на іншому робочому місці після того, як його було прочитано. Перечитайте його і повторіть видалення.</source>
        <translation>Запис таблиці %1 з кодом %2 змінено на іншому робочому місці після того, як його було прочитано. Перечитайте його і повторіть видалення.</translation>
    </message>
    <message>
        <source>Запис таблиці %1 з кодом %2 змінено на іншому робочому місці, поки ви його редагували. Перечитайте його і повторіть зміни.</source>
        <translation>Запис таблиці %1 з кодом %2 змінено на іншому робочому місці, поки ви його редагували. Перечитайте його і повторіть зміни.</translation>
    </message>
    <message>
        <source>Поле &quot;%1&quot; має бути заповнене.</source>
        <translation>Поле &quot;%1&quot; має бути заповнене.</translation>
    </message>
</context>
<context>
    <name>DatabaseCopy</name>
    <message>
        <source>Копіювати можна між файлом бази даних і сервером PostgreSQL.</source>
        <translation>Копіювати можна між файлом бази даних і сервером PostgreSQL.</translation>
    </message>
    <message>
        <source>У %1 немає таблиці %2. Спершу запустіть на ній програму цієї версії, щоб вона створила свої таблиці.</source>
        <translation>У %1 немає таблиці %2. Спершу запустіть на ній програму цієї версії, щоб вона створила свої таблиці.</translation>
    </message>
    <message>
        <source>У таблиці %1 бази даних-приймача немає поля %2. Спершу запустіть на ній програму цієї версії, щоб вона оновила свої таблиці.</source>
        <translation>У таблиці %1 бази даних-приймача немає поля %2. Спершу запустіть на ній програму цієї версії, щоб вона оновила свої таблиці.</translation>
    </message>
    <message>
        <source>У %1 уже є дані (таблиця %2 не порожня). Нічого не скопійовано. Щоб замінити ці дані, запустіть копіювання з примусом.</source>
        <translation>У %1 уже є дані (таблиця %2 не порожня). Нічого не скопійовано. Щоб замінити ці дані, запустіть копіювання з примусом.</translation>
    </message>
    <message>
        <source>Копіювання скасовано; у базі даних-приймачі нічого не змінено.</source>
        <translation>Копіювання скасовано; у базі даних-приймачі нічого не змінено.</translation>
    </message>
    <message>
        <source>Не вдалося почати запис: базу даних, куди копіюється, зараз змінює інша робоча станція.</source>
        <translation>Не вдалося почати запис: базу даних, куди копіюється, зараз змінює інша робоча станція.</translation>
    </message>
    <message>
        <source>Не вдалося очистити таблиці на сервері перед копіюванням.</source>
        <translation>Не вдалося очистити таблиці на сервері перед копіюванням.</translation>
    </message>
    <message>
        <source>Не вдалося очистити таблицю %1 перед копіюванням.</source>
        <translation>Не вдалося очистити таблицю %1 перед копіюванням.</translation>
    </message>
    <message>
        <source>Не вдалося підготувати таблицю %1 до копіювання.</source>
        <translation>Не вдалося підготувати таблицю %1 до копіювання.</translation>
    </message>
    <message>
        <source>Не вдалося відновити індекси файлу бази даних: скопійовані дані порушують унікальний ключ.</source>
        <translation>Не вдалося відновити індекси файлу бази даних: скопійовані дані порушують унікальний ключ.</translation>
    </message>
    <message>
        <source>Не вдалося відновити індекс пошуку %1.</source>
        <translation>Не вдалося відновити індекс пошуку %1.</translation>
    </message>
    <message>
        <source>Таблиця %1 після копіювання не збігається з джерелом (рядків: %2 і %3). Нічого не збережено.</source>
        <translation>Таблиця %1 після копіювання не збігається з джерелом (рядків: %2 і %3). Нічого не збережено.</translation>
    </message>
    <message>
        <source>Не вдалося зберегти скопійовані дані в %1.</source>
        <translation>Не вдалося зберегти скопійовані дані в %1.</translation>
    </message>
    <message>
        <source>Не вдалося підготувати таблиці на сервері до копіювання.</source>
        <translation>Не вдалося підготувати таблиці на сервері до копіювання.</translation>
    </message>
    <message>
        <source>Не вдалося відновити індекси таблиць на сервері після копіювання.</source>
        <translation>Не вдалося відновити індекси таблиць на сервері після копіювання.</translation>
    </message>
</context>
<context>
    <name>DatabaseCopyDetail</name>
    <message>
        <source>значення довше, ніж вміщує поле</source>
        <translation>значення довше, ніж вміщує поле</translation>
    </message>
    <message>
        <source>таке значення ключа вже є</source>
        <translation>таке значення ключа вже є</translation>
    </message>
    <message>
        <source>поле не може бути порожнім</source>
        <translation>поле не може бути порожнім</translation>
    </message>
    <message>
        <source>значення не того виду, що поле</source>
        <translation>значення не того виду, що поле</translation>
    </message>
    <message>
        <source>сервер не прийняв рядок</source>
        <translation>сервер не прийняв рядок</translation>
    </message>
    <message>
        <source>Таблицю %1 не скопійовано: рядок %2 — %3.</source>
        <translation>Таблицю %1 не скопійовано: рядок %2 — %3.</translation>
    </message>
    <message>
        <source>Таблицю %1 не скопійовано: рядок %2, поле %3 — %4.</source>
        <translation>Таблицю %1 не скопійовано: рядок %2, поле %3 — %4.</translation>
    </message>
</context>
<context>
    <name>DatabaseCopyDetail::Reader</name>
    <message>
        <source>Таблицю %1 не вдалося прочитати з файлу бази даних.</source>
        <translation>Таблицю %1 не вдалося прочитати з файлу бази даних.</translation>
    </message>
    <message>
        <source>Таблицю %1 не вдалося прочитати з сервера.</source>
        <translation>Таблицю %1 не вдалося прочитати з сервера.</translation>
    </message>
    <message>
        <source>Таблицю %1 не вдалося дочитати з файлу бази даних.</source>
        <translation>Таблицю %1 не вдалося дочитати з файлу бази даних.</translation>
    </message>
    <message>
        <source>Таблицю %1 не вдалося дочитати з сервера.</source>
        <translation>Таблицю %1 не вдалося дочитати з сервера.</translation>
    </message>
    <message>
        <source>Сервер віддав рядок таблиці %1 з іншою кількістю полів.</source>
        <translation>Сервер віддав рядок таблиці %1 з іншою кількістю полів.</translation>
    </message>
</context>
<context>
    <name>DatabaseCopyDetail::Side</name>
    <message>
        <source>З&apos;єднання з базою даних не відкрите.</source>
        <translation>З&apos;єднання з базою даних не відкрите.</translation>
    </message>
    <message>
        <source>Не вдалося прочитати опис бази даних у файлі.</source>
        <translation>Не вдалося прочитати опис бази даних у файлі.</translation>
    </message>
    <message>
        <source>Не вдалося прочитати опис бази даних на сервері.</source>
        <translation>Не вдалося прочитати опис бази даних на сервері.</translation>
    </message>
</context>
<context>
    <name>DatabaseCopyDetail::Writer</name>
    <message>
        <source>Таблицю %1 не вдалося записати у файл бази даних.</source>
        <translation>Таблицю %1 не вдалося записати у файл бази даних.</translation>
    </message>
    <message>
        <source>Таблицю %1 не вдалося записати на сервер.</source>
        <translation>Таблицю %1 не вдалося записати на сервер.</translation>
    </message>
    <message>
        <source>Таблицю %1 не скопійовано: рядок %2 повторює ключ, що вже є.</source>
        <translation>Таблицю %1 не скопійовано: рядок %2 повторює ключ, що вже є.</translation>
    </message>
    <message>
        <source>Таблицю %1 не скопійовано: на диску немає місця.</source>
        <translation>Таблицю %1 не скопійовано: на диску немає місця.</translation>
    </message>
    <message>
        <source>Таблицю %1 не скопійовано: рядок %2 не вдалося записати у файл бази даних.</source>
        <translation>Таблицю %1 не скопійовано: рядок %2 не вдалося записати у файл бази даних.</translation>
    </message>
</context>
<context>
    <name>DateEdit</name>
    <message>
        <source>Календар (F4)</source>
        <translation>Календар (F4)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не є правильною датою. Введіть дату як 15.11.2025.</source>
        <translation>&quot;%1&quot; не є правильною датою. Введіть дату як 15.11.2025.</translation>
    </message>
</context>
<context>
    <name>DocumentEditorParts</name>
    <message>
        <source>Дата створення</source>
        <translation>Дата створення</translation>
    </message>
    <message>
        <source>Дата зміни</source>
        <translation>Дата зміни</translation>
    </message>
    <message>
        <source>Код платежу</source>
        <translation>Код платежу</translation>
    </message>
    <message>
        <source>Код податкової</source>
        <translation>Код податкової</translation>
    </message>
</context>
<context>
    <name>DocumentMail</name>
    <message>
        <source>Рахунок</source>
        <translation>Рахунок</translation>
    </message>
    <message>
        <source>Договір</source>
        <translation>Договір</translation>
    </message>
    <message>
        <source>Додаток з переліком об&apos;єктів</source>
        <translation>Додаток з переліком об&apos;єктів</translation>
    </message>
    <message>
        <source>Акт здачі-приймання робіт</source>
        <translation>Акт здачі-приймання робіт</translation>
    </message>
    <message>
        <source>Комплект документів</source>
        <translation>Комплект документів</translation>
    </message>
    <message>
        <source>Податкова накладна</source>
        <translation>Податкова накладна</translation>
    </message>
    <message>
        <source>Оберіть податкову накладну, яку надіслати.</source>
        <translation>Оберіть податкову накладну, яку надіслати.</translation>
    </message>
    <message>
        <source>Оберіть рахунок, документ якого надіслати.</source>
        <translation>Оберіть рахунок, документ якого надіслати.</translation>
    </message>
    <message>
        <source>Немає шаблону %1.</source>
        <translation>Немає шаблону %1.</translation>
    </message>
    <message>
        <source>Не вдалося записати документ у PDF.</source>
        <translation>Не вдалося записати документ у PDF.</translation>
    </message>
    <message>
        <source>Не вдалося прочитати документ: сервер бази даних не виконав запит.</source>
        <translation>Не вдалося прочитати документ: сервер бази даних не виконав запит.</translation>
    </message>
</context>
<context>
    <name>DocumentPrint</name>
    <message>
        <source>Період «%1 – %2» не прочитано: потрібні дві дати ДД.ММ.РРРР, друга не раніше першої.</source>
        <translation>Період «%1 – %2» не прочитано: потрібні дві дати ДД.ММ.РРРР, друга не раніше першої.</translation>
    </message>
    <message>
        <source>Незрозумілий параметр «%1».</source>
        <translation>Незрозумілий параметр «%1».</translation>
    </message>
    <message>
        <source>Не вказано шаблон (--print).</source>
        <translation>Не вказано шаблон (--print).</translation>
    </message>
    <message>
        <source>Не вказано файл PDF (--pdf).</source>
        <translation>Не вказано файл PDF (--pdf).</translation>
    </message>
    <message>
        <source>Не вказано ні документ (--document), ні період (--period).</source>
        <translation>Не вказано ні документ (--document), ні період (--period).</translation>
    </message>
    <message>
        <source>Код документа «%1» має складатися з цифр.</source>
        <translation>Код документа «%1» має складатися з цифр.</translation>
    </message>
    <message>
        <source>%1 з кодом «%2» не знайдено.</source>
        <translation>%1 з кодом «%2» не знайдено.</translation>
    </message>
    <message>
        <source>Звітів форми немає.</source>
        <translation>Звітів форми немає.</translation>
    </message>
    <message>
        <source>Звіт</source>
        <translation>Звіт</translation>
    </message>
    <message>
        <source>Звіту з датою в періоді %1 – %2 не знайдено.</source>
        <translation>Звіту з датою в періоді %1 – %2 не знайдено.</translation>
    </message>
    <message>
        <source>Податкову накладну</source>
        <translation>Податкову накладну</translation>
    </message>
    <message>
        <source>Реєстр друкується за період (--period).</source>
        <translation>Реєстр друкується за період (--period).</translation>
    </message>
    <message>
        <source>Список рахунків друкується за період (--period).</source>
        <translation>Список рахунків друкується за період (--period).</translation>
    </message>
    <message>
        <source>Рахунок</source>
        <translation>Рахунок</translation>
    </message>
    <message>
        <source>Не вдалося увійти до бази даних від імені користувача робочого місця.</source>
        <translation>Не вдалося увійти до бази даних від імені користувача робочого місця.</translation>
    </message>
    <message>
        <source>Користувач «%1» не має права друку.</source>
        <translation>Користувач «%1» не має права друку.</translation>
    </message>
    <message>
        <source>Користувач «%1» не має права на звіти за період.</source>
        <translation>Користувач «%1» не має права на звіти за період.</translation>
    </message>
    <message>
        <source>Шаблон «%1» не знайдено.</source>
        <translation>Шаблон «%1» не знайдено.</translation>
    </message>
    <message>
        <source>Файл «%1» не вдалося записати.</source>
        <translation>Файл «%1» не вдалося записати.</translation>
    </message>
    <message>
        <source>%1: сторінок %2 у «%3».</source>
        <translation>%1: сторінок %2 у «%3».</translation>
    </message>
    <message>
        <source>Період не прочитано.</source>
        <translation>Період не прочитано.</translation>
    </message>
    <message>
        <source>hox2 --print ШАБЛОН --document КЛЮЧ --pdf ФАЙЛ [--overwrite]
hox2 --print ШАБЛОН --period ДД.ММ.РРРР ДД.ММ.РРРР --pdf ФАЙЛ [--overwrite]
--overwrite: замінити файл PDF, якщо він уже є.
КЛЮЧ: код рахунку (ID_Score) для рахунку, договору, акта, додатку і комплекту; код податкової накладної; код звіту форми 10 або 9. Період: для реєстру податкових накладних, звітів форм 10 і 9, списку рахунків.</source>
        <translation>hox2 --print ШАБЛОН --document КЛЮЧ --pdf ФАЙЛ [--overwrite]
hox2 --print ШАБЛОН --period ДД.ММ.РРРР ДД.ММ.РРРР --pdf ФАЙЛ [--overwrite]
--overwrite: замінити файл PDF, якщо він уже є.
КЛЮЧ: код рахунку (ID_Score) для рахунку, договору, акта, додатку і комплекту; код податкової накладної; код звіту форми 10 або 9. Період: для реєстру податкових накладних, звітів форм 10 і 9, списку рахунків.</translation>
    </message>
    <message>
        <source>Шаблон «%1» не взято: шаблони беруться лише з папки Reports програми, вкажіть ім&apos;я файлу без шляху.</source>
        <translation>Шаблон «%1» не взято: шаблони беруться лише з папки Reports програми, вкажіть ім&apos;я файлу без шляху.</translation>
    </message>
</context>
<context>
    <name>DocumentRules</name>
    <message>
        <source>Ви впевнені, що бажаєте створити платіжне доручення для рахунку номер </source>
        <translation>Ви впевнені, що бажаєте створити платіжне доручення для рахунку номер </translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте створити податкову накладну для платіжного доручення номер </source>
        <translation>Ви впевнені, що бажаєте створити податкову накладну для платіжного доручення номер </translation>
    </message>
</context>
<context>
    <name>EdPayment</name>
    <message>
        <source>Список платників</source>
        <translation>Список платників</translation>
    </message>
    <message>
        <source>Список банків</source>
        <translation>Список банків</translation>
    </message>
    <message>
        <source>Перелік змін запису</source>
        <translation>Перелік змін запису</translation>
    </message>
</context>
<context>
    <name>EdScore</name>
    <message>
        <source>Код запису</source>
        <translation>Код запису</translation>
    </message>
    <message>
        <source>Штрих-код</source>
        <translation>Штрих-код</translation>
    </message>
    <message>
        <source>Дата створення</source>
        <translation>Дата створення</translation>
    </message>
    <message>
        <source>Дата зміни</source>
        <translation>Дата зміни</translation>
    </message>
    <message>
        <source>Всього до сплати</source>
        <translation>Всього до сплати</translation>
    </message>
    <message>
        <source>Сума ПДВ</source>
        <translation>Сума ПДВ</translation>
    </message>
    <message>
        <source>Разом без ПДВ</source>
        <translation>Разом без ПДВ</translation>
    </message>
    <message>
        <source>Рахунок</source>
        <translation>Рахунок</translation>
    </message>
    <message>
        <source>Угода</source>
        <translation>Угода</translation>
    </message>
    <message>
        <source>Акт</source>
        <translation>Акт</translation>
    </message>
    <message>
        <source>Адміністратор</source>
        <translation>Адміністратор</translation>
    </message>
    <message>
        <source>Реєстратор</source>
        <translation>Реєстратор</translation>
    </message>
    <message>
        <source>Повнистю виконано</source>
        <translation>Повністю виконано</translation>
    </message>
    <message>
        <source>Оплачено</source>
        <translation>Оплачено</translation>
    </message>
    <message>
        <source>Передано замовнику</source>
        <translation>Передано замовнику</translation>
    </message>
    <message>
        <source>Суб&apos;єкту права (кому ?)</source>
        <translation>Суб&apos;єкту права (кому ?)</translation>
    </message>
    <message>
        <source>Суб&apos;єкта права (кого ?)</source>
        <translation>Суб&apos;єкта права (кого ?)</translation>
    </message>
    <message>
        <source>Представнику</source>
        <translation>Представнику</translation>
    </message>
    <message>
        <source>Представника</source>
        <translation>Представника</translation>
    </message>
    <message>
        <source>Створити</source>
        <translation>Створити</translation>
    </message>
    <message>
        <source>Змінити</source>
        <translation>Змінити</translation>
    </message>
    <message>
        <source>Видалити</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Перерахуваты без ПДВ</source>
        <translation>Перерахувати без ПДВ</translation>
    </message>
    <message>
        <source>Перерахуваты з ПДВ</source>
        <translation>Перерахувати з ПДВ</translation>
    </message>
</context>
<context>
    <name>EdScoreLnk</name>
    <message>
        <source>Сплата ПДВ</source>
        <translation>Сплата ПДВ</translation>
    </message>
    <message>
        <source>0% (реалізація на митній території України)</source>
        <translation>0% (реалізація на митній території України)</translation>
    </message>
    <message>
        <source>0% (експорт)</source>
        <translation>0% (експорт)</translation>
    </message>
    <message>
        <source>звільнення від ПДВ (ст.5)</source>
        <translation>звільнення від ПДВ (ст.5)</translation>
    </message>
    <message>
        <source>Послуги надаються</source>
        <translation>Послуги надаються</translation>
    </message>
    <message>
        <source>для фізичних осіб</source>
        <translation>для фізичних осіб</translation>
    </message>
    <message>
        <source>для юридичних осіб</source>
        <translation>для юридичних осіб</translation>
    </message>
</context>
<context>
    <name>EdScoreObj</name>
    <message>
        <source>Сортировка по порядку</source>
        <translation>Сортування за порядком</translation>
    </message>
    <message>
        <source>Кад. №</source>
        <translation>Кад. №</translation>
    </message>
    <message>
        <source>Сортировка по кадастровому номеру</source>
        <translation>Сортування за кадастровим номером</translation>
    </message>
    <message>
        <source>Суб&apos;єкт</source>
        <translation>Суб&apos;єкт</translation>
    </message>
    <message>
        <source>Сортировка по наименованию субїекта права</source>
        <translation>Сортування за найменуванням суб&apos;єкта права</translation>
    </message>
    <message>
        <source>Адреса</source>
        <translation>Адреса</translation>
    </message>
    <message>
        <source>Сортировка по адресу земельного участка</source>
        <translation>Сортування за адресою земельної ділянки</translation>
    </message>
    <message>
        <source>Суб&apos;єкт права</source>
        <translation>Суб&apos;єкт права</translation>
    </message>
    <message>
        <source>Адреса ділянки</source>
        <translation>Адреса ділянки</translation>
    </message>
    <message>
        <source>Кадастровий номер</source>
        <translation>Кадастровий номер</translation>
    </message>
    <message>
        <source>фізична</source>
        <translation>фізична</translation>
    </message>
    <message>
        <source>юридична</source>
        <translation>юридична</translation>
    </message>
</context>
<context>
    <name>EdTaxBlank</name>
    <message>
        <source>База юридичних осіб</source>
        <translation>База юридичних осіб</translation>
    </message>
    <message>
        <source>Список замовників</source>
        <translation>Список замовників</translation>
    </message>
    <message>
        <source>Перелік змін запису</source>
        <translation>Перелік змін запису</translation>
    </message>
</context>
<context>
    <name>EdTaxBlankLnk</name>
    <message>
        <source>Код доручення</source>
        <translation>Код доручення</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Сума</source>
        <translation>Сума</translation>
    </message>
    <message>
        <source>Платник</source>
        <translation>Платник</translation>
    </message>
</context>
<context>
    <name>EditWindow</name>
    <message>
        <source>Список населённых пунктов</source>
        <translation>Список населених пунктів</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не є правильною датою</source>
        <translation>&quot;%1&quot; не є правильною датою</translation>
    </message>
</context>
<context>
    <name>FAbout</name>
    <message>
        <source>Облік фінансового забезпечення</source>
        <translation>Облік фінансового забезпечення</translation>
    </message>
    <message>
        <source>Версія %1 %2</source>
        <translation>Версія %1 %2</translation>
    </message>
</context>
<context>
    <name>FListEvent</name>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Дія</source>
        <translation>Дія</translation>
    </message>
    <message>
        <source>Им&apos;я</source>
        <translation>Ім&apos;я</translation>
    </message>
    <message>
        <source>Користувач</source>
        <translation>Користувач</translation>
    </message>
    <message>
        <source>Комп&apos;ютер</source>
        <translation>Комп&apos;ютер</translation>
    </message>
    <message>
        <source>Інформація що до запису</source>
        <translation>Інформація що до запису</translation>
    </message>
</context>
<context>
    <name>FMain</name>
    <message>
        <source>Рахунки та угоди</source>
        <translation>Рахунки та угоди</translation>
    </message>
    <message>
        <source>Шрих-код</source>
        <translation>Штрих-код</translation>
    </message>
    <message>
        <source>Рахунок №</source>
        <translation>Рахунок №</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Угода №</source>
        <translation>Угода №</translation>
    </message>
    <message>
        <source>Термін здачі робіт</source>
        <translation>Термін здачі робіт</translation>
    </message>
    <message>
        <source>Замовник</source>
        <translation>Замовник</translation>
    </message>
    <message>
        <source>Сума дог.</source>
        <translation>Сума дог.</translation>
    </message>
    <message>
        <source>Сума опл.</source>
        <translation>Сума опл.</translation>
    </message>
    <message>
        <source>Сортування по порядку створення</source>
        <translation>Сортування за порядком створення</translation>
    </message>
    <message>
        <source>Сортування по даті та номеру рахунка</source>
        <translation>Сортування за датою та номером рахунку</translation>
    </message>
    <message>
        <source>Сортування по даті та номеру угоди</source>
        <translation>Сортування за датою та номером угоди</translation>
    </message>
    <message>
        <source>Сортування по даті здачі роботи</source>
        <translation>Сортування за датою здачі роботи</translation>
    </message>
    <message>
        <source>Сортування по замовнику</source>
        <translation>Сортування за замовником</translation>
    </message>
    <message>
        <source>Сортування по сумі договору</source>
        <translation>Сортування за сумою договору</translation>
    </message>
    <message>
        <source>Сортування по сумі оплати</source>
        <translation>Сортування за сумою оплати</translation>
    </message>
    <message>
        <source>Рахунок</source>
        <translation>Рахунок</translation>
    </message>
    <message>
        <source>номер</source>
        <translation>номер</translation>
    </message>
    <message>
        <source>Угода</source>
        <translation>Угода</translation>
    </message>
    <message>
        <source>Сума угоди</source>
        <translation>Сума угоди</translation>
    </message>
    <message>
        <source>ПДВ</source>
        <translation>ПДВ</translation>
    </message>
    <message>
        <source>Платіжні доручення</source>
        <translation>Платіжні доручення</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Платник</source>
        <translation>Платник</translation>
    </message>
    <message>
        <source>Сума</source>
        <translation>Сума</translation>
    </message>
    <message>
        <source>Коментарі</source>
        <translation>Коментарі</translation>
    </message>
    <message>
        <source>Сортування по даті платіжного доручення</source>
        <translation>Сортування за датою платіжного доручення</translation>
    </message>
    <message>
        <source>Сортування по номеру платіжного доручення</source>
        <translation>Сортування за номером платіжного доручення</translation>
    </message>
    <message>
        <source>Сортування по платнику</source>
        <translation>Сортування за платником</translation>
    </message>
    <message>
        <source>Сортування по сумі</source>
        <translation>Сортування за сумою</translation>
    </message>
    <message>
        <source>Платіжне доручення</source>
        <translation>Платіжне доручення</translation>
    </message>
    <message>
        <source>Податкові накладні</source>
        <translation>Податкові накладні</translation>
    </message>
    <message>
        <source>Сортування по даті податкової накладної</source>
        <translation>Сортування за датою податкової накладної</translation>
    </message>
    <message>
        <source>Сортування по номеру податкової накладної</source>
        <translation>Сортування за номером податкової накладної</translation>
    </message>
    <message>
        <source>Податкова накладна</source>
        <translation>Податкова накладна</translation>
    </message>
    <message>
        <source>Держав</source>
        <translation>Держав</translation>
    </message>
    <message>
        <source>Областей</source>
        <translation>Областей</translation>
    </message>
    <message>
        <source>Районів</source>
        <translation>Районів</translation>
    </message>
    <message>
        <source>Рад</source>
        <translation>Рад</translation>
    </message>
    <message>
        <source>Населених пунктів</source>
        <translation>Населених пунктів</translation>
    </message>
    <message>
        <source>Вулиць</source>
        <translation>Вулиць</translation>
    </message>
    <message>
        <source>Структурних підрозділів</source>
        <translation>Структурних підрозділів</translation>
    </message>
    <message>
        <source>Юридичних осіб</source>
        <translation>Юридичних осіб</translation>
    </message>
    <message>
        <source>Фізичних осіб</source>
        <translation>Фізичних осіб</translation>
    </message>
    <message>
        <source>Працівників</source>
        <translation>Працівників</translation>
    </message>
    <message>
        <source>Банковських рахунків</source>
        <translation>Банківських рахунків</translation>
    </message>
    <message>
        <source>Банків</source>
        <translation>Банків</translation>
    </message>
    <message>
        <source>Розмірів оплати робіт та послуг</source>
        <translation>Розмірів оплати робіт та послуг</translation>
    </message>
    <message>
        <source>Видів проїзду</source>
        <translation>Видів проїздів</translation>
    </message>
    <message>
        <source>Видів населених пунктів</source>
        <translation>Видів населених пунктів</translation>
    </message>
    <message>
        <source>Видів посад працівників</source>
        <translation>Видів посад працівників</translation>
    </message>
    <message>
        <source>Видів підстав діяльності</source>
        <translation>Видів підстав діяльності</translation>
    </message>
    <message>
        <source>Видів форм власності підприємств</source>
        <translation>Видів форм власності підприємств</translation>
    </message>
    <message>
        <source>Видів документів які засвідчують особу</source>
        <translation>Видів документів, які посвідчують особу</translation>
    </message>
    <message>
        <source>Друк рахунку</source>
        <translation>Друк рахунку</translation>
    </message>
    <message>
        <source>Р</source>
        <translation>Р</translation>
    </message>
    <message>
        <source>Друк договору на створення (передачу) технічної документації</source>
        <translation>Друк договору на створення (передачу) технічної документації</translation>
    </message>
    <message>
        <source>Д</source>
        <translation>Д</translation>
    </message>
    <message>
        <source>Друк акту здічі приймання робіт</source>
        <translation>Друк акту здачі-приймання робіт</translation>
    </message>
    <message>
        <source>А</source>
        <translation>А</translation>
    </message>
    <message>
        <source>Друк податкової накладної</source>
        <translation>Друк податкової накладної</translation>
    </message>
    <message>
        <source>ПН</source>
        <translation>ПН</translation>
    </message>
    <message>
        <source>Друк додатку з переліком об&apos;єктів</source>
        <translation>Друк додатку з переліком об&apos;єктів</translation>
    </message>
    <message>
        <source>О</source>
        <translation>О</translation>
    </message>
    <message>
        <source>Звіт по формі 10</source>
        <translation>Звіт за формою 10</translation>
    </message>
    <message>
        <source>Звіт про кількість наданих та оплачених рахунків</source>
        <translation>Звіт про кількість наданих та оплачених рахунків</translation>
    </message>
    <message>
        <source>Реєстр отриманих та виданих податкових накладних</source>
        <translation>Реєстр отриманих та виданих податкових накладних</translation>
    </message>
    <message>
        <source>РП</source>
        <translation>РП</translation>
    </message>
</context>
<context>
    <name>FieldBinder</name>
    <message>
        <source>&quot;%1&quot; не є правильною датою</source>
        <translation>&quot;%1&quot; не є правильною датою</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не є правильним числом</source>
        <translation>&quot;%1&quot; не є правильним числом</translation>
    </message>
</context>
<context>
    <name>FileBackupProgress</name>
    <message>
        <source>Резервна копія бази даних</source>
        <translation>Резервна копія бази даних</translation>
    </message>
</context>
<context>
    <name>Folders</name>
    <message>
        <source>Не вдалося створити папку даних програми «%1».</source>
        <translation>Не вдалося створити папку даних програми «%1».</translation>
    </message>
</context>
<context>
    <name>Form10Window</name>
    <message>
        <source>Звіт про надходження грошових коштів за надані послуги в розрізі адміністративно - територіальних одиниць</source>
        <translation>Звіт про надходження грошових коштів за надані послуги в розрізі адміністративно - територіальних одиниць</translation>
    </message>
    <message>
        <source>Кадастровий номер</source>
        <translation>Кадастровий номер</translation>
    </message>
    <message>
        <source>Найменування територіальної одиниці</source>
        <translation>Найменування територіальної одиниці</translation>
    </message>
    <message>
        <source>Група 1</source>
        <translation>Група 1</translation>
    </message>
    <message>
        <source>Група 2</source>
        <translation>Група 2</translation>
    </message>
    <message>
        <source>Група 3</source>
        <translation>Група 3</translation>
    </message>
    <message>
        <source>Група 4</source>
        <translation>Група 4</translation>
    </message>
    <message>
        <source>Група 5</source>
        <translation>Група 5</translation>
    </message>
    <message>
        <source>Сума</source>
        <translation>Сума</translation>
    </message>
    <message>
        <source>Реєстраторів</source>
        <translation>Реєстраторів</translation>
    </message>
    <message>
        <source>Виробіток</source>
        <translation>Виробіток</translation>
    </message>
    <message>
        <source>Створення звіту по формі 10</source>
        <translation>Створення звіту за формою 10</translation>
    </message>
    <message>
        <source>Зміна звіту по формі 10</source>
        <translation>Зміна звіту за формою 10</translation>
    </message>
    <message>
        <source>Створення територіальної одиниці</source>
        <translation>Створення територіальної одиниці</translation>
    </message>
    <message>
        <source>Зміна територіальної одиниці</source>
        <translation>Зміна територіальної одиниці</translation>
    </message>
    <message>
        <source>Код звіту</source>
        <translation>Код звіту</translation>
    </message>
    <message>
        <source>Структурный підрозділ</source>
        <translation>Структурний підрозділ</translation>
    </message>
    <message>
        <source>Назва підрозділу</source>
        <translation>Назва підрозділу</translation>
    </message>
    <message>
        <source>Всього по групі %1</source>
        <translation>Всього по групі %1</translation>
    </message>
    <message>
        <source>Всього</source>
        <translation>Всього</translation>
    </message>
    <message>
        <source>Перед тим, як зберегти необхідно заповнити поле &quot;Структурный підрозділ&quot;, &quot;Назва підрозділу&quot; !</source>
        <translation>Перед тим, як зберегти необхідно заповнити поле &quot;Структурний підрозділ&quot;, &quot;Назва підрозділу&quot; !</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Найменування групи</source>
        <translation>Найменування групи</translation>
    </message>
    <message>
        <source>Друк звіту</source>
        <translation>Друк звіту</translation>
    </message>
</context>
<context>
    <name>Form9Window</name>
    <message>
        <source>Аванси на початок</source>
        <translation>Аванси на початок</translation>
    </message>
    <message>
        <source>Надані послуги</source>
        <translation>Надані послуги</translation>
    </message>
    <message>
        <source>Оплачені послуги</source>
        <translation>Оплачені послуги</translation>
    </message>
    <message>
        <source>Аванси на кінець</source>
        <translation>Аванси на кінець</translation>
    </message>
    <message>
        <source>Звіт про кількість наданих послуг та оплачених рахунків</source>
        <translation>Звіт про кількість наданих послуг та оплачених рахунків</translation>
    </message>
    <message>
        <source>Найменування послуги</source>
        <translation>Найменування послуги</translation>
    </message>
    <message>
        <source>Категорія</source>
        <translation>Категорія</translation>
    </message>
    <message>
        <source>Особа</source>
        <translation>Особа</translation>
    </message>
    <message>
        <source>Сплата</source>
        <translation>Сплата</translation>
    </message>
    <message>
        <source>Кількість</source>
        <translation>Кількість</translation>
    </message>
    <message>
        <source>Сума</source>
        <translation>Сума</translation>
    </message>
    <message>
        <source>Створення звіту по формі 9a</source>
        <translation>Створення звіту за формою 9</translation>
    </message>
    <message>
        <source>Зміна звіту по формі 9</source>
        <translation>Зміна звіту за формою 9</translation>
    </message>
    <message>
        <source>Створення послуги</source>
        <translation>Створення послуги</translation>
    </message>
    <message>
        <source>Зміна послуги</source>
        <translation>Зміна послуги</translation>
    </message>
    <message>
        <source>Послуга</source>
        <translation>Послуга</translation>
    </message>
    <message>
        <source>Сплата ПДВ</source>
        <translation>Сплата ПДВ</translation>
    </message>
    <message>
        <source>20% (з ПДВ)</source>
        <translation>20% (з ПДВ)</translation>
    </message>
    <message>
        <source>0% (без ПДВ)</source>
        <translation>0% (без ПДВ)</translation>
    </message>
    <message>
        <source>Послуги надаються</source>
        <translation>Послуги надаються</translation>
    </message>
    <message>
        <source>для фізичних осіб</source>
        <translation>для фізичних осіб</translation>
    </message>
    <message>
        <source>для юридичних осіб</source>
        <translation>для юридичних осіб</translation>
    </message>
    <message>
        <source>Код звіту</source>
        <translation>Код звіту</translation>
    </message>
    <message>
        <source>Перед тим, як зберегти необхідно заповнити поля &quot;Послуга&quot; !</source>
        <translation>Перед тим, як зберегти необхідно заповнити поля &quot;Послуга&quot; !</translation>
    </message>
    <message>
        <source>Друк звіту (форма 9)</source>
        <translation>Друк звіту (форма 9)</translation>
    </message>
    <message>
        <source>Друк звіту (форма 9.1)</source>
        <translation>Друк звіту (форма 9.1)</translation>
    </message>
</context>
<context>
    <name>FormEditors</name>
    <message>
        <source>Код підстави</source>
        <translation>Код підстави</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Назва</source>
        <translation>Назва</translation>
    </message>
    <message>
        <source>Дата створення</source>
        <translation>Дата створення</translation>
    </message>
    <message>
        <source>Дата зміни</source>
        <translation>Дата зміни</translation>
    </message>
    <message>
        <source>Перед тим, як зберегти необхідно заповнити поле &quot;Назва&quot; !</source>
        <translation>Перед тим, як зберегти необхідно заповнити поле &quot;Назва&quot; !</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Довідка</source>
        <translation>Довідка</translation>
    </message>
    <message>
        <source>◀ Назад</source>
        <translation>◀ Назад</translation>
    </message>
    <message>
        <source>Вперед ▶</source>
        <translation>Вперед ▶</translation>
    </message>
    <message>
        <source>Головне вікно</source>
        <translation>Головне вікно</translation>
    </message>
    <message>
        <source>Зміст</source>
        <translation>Зміст</translation>
    </message>
    <message>
        <source>Слова для пошуку:</source>
        <translation>Слова для пошуку:</translation>
    </message>
    <message>
        <source>наприклад: платіжне доручення</source>
        <translation>наприклад: платіжне доручення</translation>
    </message>
    <message>
        <source>Знайдені сторінки:</source>
        <translation>Знайдені сторінки:</translation>
    </message>
    <message>
        <source>Пошук</source>
        <translation>Пошук</translation>
    </message>
    <message>
        <source>Нічого не знайдено</source>
        <translation>Нічого не знайдено</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Довідка недоступна&lt;/h2&gt;&lt;p&gt;Не знайдено сторінок довідки в папці %1.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Довідка недоступна&lt;/h2&gt;&lt;p&gt;Не знайдено сторінок довідки в папці %1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Довідка: </source>
        <translation>Довідка: </translation>
    </message>
</context>
<context>
    <name>Iban</name>
    <message>
        <source>Поле «%1» вміщує не більше %2 символів, а введено %3. Перевірте номер рахунку.</source>
        <translation>Поле «%1» вміщує не більше %2 символів, а введено %3. Перевірте номер рахунку.</translation>
    </message>
    <message>
        <source>Поле «%1»: рахунок %2 має починатися з коду країни латинськими літерами (наприклад, UA).</source>
        <translation>Поле «%1»: рахунок %2 має починатися з коду країни латинськими літерами (наприклад, UA).</translation>
    </message>
    <message>
        <source>Поле «%1»: рахунок %2 може містити лише латинські літери й цифри.</source>
        <translation>Поле «%1»: рахунок %2 може містити лише латинські літери й цифри.</translation>
    </message>
    <message>
        <source>Поле «%1»: рахунок IBAN країни %2 має містити %3 символів, а введено %4.</source>
        <translation>Поле «%1»: рахунок IBAN країни %2 має містити %3 символів, а введено %4.</translation>
    </message>
    <message>
        <source>Поле «%1»: рахунок %2 закороткий для IBAN.</source>
        <translation>Поле «%1»: рахунок %2 закороткий для IBAN.</translation>
    </message>
    <message>
        <source>Поле «%1»: рахунок %2 має неправильні контрольні цифри. Перевірте, чи не пропущено або не переставлено цифру.</source>
        <translation>Поле «%1»: рахунок %2 має неправильні контрольні цифри. Перевірте, чи не пропущено або не переставлено цифру.</translation>
    </message>
</context>
<context>
    <name>InvoiceImport</name>
    <message>
        <source>(не імпортувати)</source>
        <translation>(не імпортувати)</translation>
    </message>
    <message>
        <source>Номер рахунку</source>
        <translation>Номер рахунку</translation>
    </message>
    <message>
        <source>Дата рахунку</source>
        <translation>Дата рахунку</translation>
    </message>
    <message>
        <source>Номер угоди</source>
        <translation>Номер угоди</translation>
    </message>
    <message>
        <source>Дата угоди</source>
        <translation>Дата угоди</translation>
    </message>
    <message>
        <source>Замовник</source>
        <translation>Замовник</translation>
    </message>
    <message>
        <source>Код замовника (ЄДРПОУ / ІПН)</source>
        <translation>Код замовника (ЄДРПОУ / ІПН)</translation>
    </message>
    <message>
        <source>Адреса замовника</source>
        <translation>Адреса замовника</translation>
    </message>
    <message>
        <source>Телефон замовника</source>
        <translation>Телефон замовника</translation>
    </message>
    <message>
        <source>Код послуги</source>
        <translation>Код послуги</translation>
    </message>
    <message>
        <source>Кількість</source>
        <translation>Кількість</translation>
    </message>
    <message>
        <source>Ціна без ПДВ</source>
        <translation>Ціна без ПДВ</translation>
    </message>
    <message>
        <source>Кадастровий номер</source>
        <translation>Кадастровий номер</translation>
    </message>
    <message>
        <source>Площа, га</source>
        <translation>Площа, га</translation>
    </message>
    <message>
        <source>Коментарі</source>
        <translation>Коментарі</translation>
    </message>
    <message>
        <source>Рядок %1: %2</source>
        <translation>Рядок %1: %2</translation>
    </message>
    <message>
        <source>Рядок %1, стовпець %2: %3</source>
        <translation>Рядок %1, стовпець %2: %3</translation>
    </message>
    <message>
        <source>дата рахунку &quot;%1&quot; неправильна (потрібно дд.мм.рррр)</source>
        <translation>дата рахунку &quot;%1&quot; неправильна (потрібно дд.мм.рррр)</translation>
    </message>
    <message>
        <source>номер рахунку &quot;%1&quot; довший 30 знаків</source>
        <translation>номер рахунку &quot;%1&quot; довший 30 знаків</translation>
    </message>
    <message>
        <source>не вказано дату рахунку</source>
        <translation>не вказано дату рахунку</translation>
    </message>
    <message>
        <source>код замовника &quot;%1&quot; має бути з 8 цифр (ЄДРПОУ) або з 10 цифр (ІПН)</source>
        <translation>код замовника &quot;%1&quot; має бути з 8 цифр (ЄДРПОУ) або з 10 цифр (ІПН)</translation>
    </message>
    <message>
        <source>не вказано замовника (назву або код)</source>
        <translation>не вказано замовника (назву або код)</translation>
    </message>
    <message>
        <source>номер угоди &quot;%1&quot; довший 30 знаків</source>
        <translation>номер угоди &quot;%1&quot; довший 30 знаків</translation>
    </message>
    <message>
        <source>дата угоди &quot;%1&quot; неправильна (потрібно дд.мм.рррр)</source>
        <translation>дата угоди &quot;%1&quot; неправильна (потрібно дд.мм.рррр)</translation>
    </message>
    <message>
        <source>рахунок № %1 від %2 вже є у файлі в рядку %3</source>
        <translation>рахунок № %1 від %2 вже є у файлі в рядку %3</translation>
    </message>
    <message>
        <source>рядок не належить жодному рахунку: немає номера, дати і замовника</source>
        <translation>рядок не належить жодному рахунку: немає номера, дати і замовника</translation>
    </message>
    <message>
        <source>код послуги &quot;%1&quot; не є числом</source>
        <translation>код послуги &quot;%1&quot; не є числом</translation>
    </message>
    <message>
        <source>послуги з кодом %1 немає в жодному збірнику</source>
        <translation>послуги з кодом %1 немає в жодному збірнику</translation>
    </message>
    <message>
        <source>кількість &quot;%1&quot; не є додатним числом</source>
        <translation>кількість &quot;%1&quot; не є додатним числом</translation>
    </message>
    <message>
        <source>ціна &quot;%1&quot; не є числом</source>
        <translation>ціна &quot;%1&quot; не є числом</translation>
    </message>
    <message>
        <source>кількість або ціну вказано без коду послуги</source>
        <translation>кількість або ціну вказано без коду послуги</translation>
    </message>
    <message>
        <source>кадастровий номер &quot;%1&quot; має бути у вигляді 0000000000:00:000:0000</source>
        <translation>кадастровий номер &quot;%1&quot; має бути у вигляді 0000000000:00:000:0000</translation>
    </message>
    <message>
        <source>площа &quot;%1&quot; не є числом</source>
        <translation>площа &quot;%1&quot; не є числом</translation>
    </message>
    <message>
        <source>рахунок № %1 від %2 вже є в базі</source>
        <translation>рахунок № %1 від %2 вже є в базі</translation>
    </message>
    <message>
        <source>У файлі є помилки (%1); нічого не імпортовано.</source>
        <translation>У файлі є помилки (%1); нічого не імпортовано.</translation>
    </message>
    <message>
        <source>У файлі немає рахунків без помилок; нічого не імпортовано.</source>
        <translation>У файлі немає рахунків без помилок; нічого не імпортовано.</translation>
    </message>
    <message>
        <source>не вказано адміністратора, реєстратора або структурний підрозділ (їх беруть з останнього рахунку бази)</source>
        <translation>не вказано адміністратора, реєстратора або структурний підрозділ (їх беруть з останнього рахунку бази)</translation>
    </message>
    <message>
        <source>Рядок %1: %2 Нічого не імпортовано.</source>
        <translation>Рядок %1: %2 Нічого не імпортовано.</translation>
    </message>
    <message>
        <source>%1 Нічого не імпортовано.</source>
        <translation>%1 Нічого не імпортовано.</translation>
    </message>
</context>
<context>
    <name>ListWindow</name>
    <message>
        <source>Вибір</source>
        <translation>Вибір</translation>
    </message>
    <message>
        <source>Пошук ...</source>
        <translation>Пошук ...</translation>
    </message>
    <message>
        <source>Продовжити пошук</source>
        <translation>Продовжити пошук</translation>
    </message>
    <message>
        <source>Пошук</source>
        <translation>Пошук</translation>
    </message>
    <message>
        <source>Далі</source>
        <translation>Далі</translation>
    </message>
</context>
<context>
    <name>Mail</name>
    <message>
        <source>Не вказано сервер пошти: заповніть налаштування електронної пошти.</source>
        <translation>Не вказано сервер пошти: заповніть налаштування електронної пошти.</translation>
    </message>
    <message>
        <source>Адреса відправника &quot;%1&quot; не є адресою електронної пошти.</source>
        <translation>Адреса відправника &quot;%1&quot; не є адресою електронної пошти.</translation>
    </message>
    <message>
        <source>Адреса одержувача &quot;%1&quot; не є адресою електронної пошти.</source>
        <translation>Адреса одержувача &quot;%1&quot; не є адресою електронної пошти.</translation>
    </message>
    <message>
        <source>Шифрування з&apos;єднань недоступне на цьому комп&apos;ютері: лист не надіслано.</source>
        <translation>Шифрування з&apos;єднань недоступне на цьому комп&apos;ютері: лист не надіслано.</translation>
    </message>
    <message>
        <source>Тема: %1
Добрий день!

Надсилаємо документ у вкладенні.
</source>
        <translation>Тема: %1
Добрий день!

Надсилаємо документ у вкладенні.
</translation>
    </message>
    <message>
        <source>Тема:</source>
        <translation>Тема:</translation>
    </message>
    <message>
        <source>сертифікат підписано ним самим, йому не довіряє цей комп&apos;ютер</source>
        <translation>сертифікат підписано ним самим, йому не довіряє цей комп&apos;ютер</translation>
    </message>
    <message>
        <source>строк дії сертифіката минув</source>
        <translation>строк дії сертифіката минув</translation>
    </message>
    <message>
        <source>строк дії сертифіката ще не почався</source>
        <translation>строк дії сертифіката ще не почався</translation>
    </message>
    <message>
        <source>сертифікат видано іншому серверу</source>
        <translation>сертифікат видано іншому серверу</translation>
    </message>
    <message>
        <source>сертифікат видав центр, якому не довіряє цей комп&apos;ютер</source>
        <translation>сертифікат видав центр, якому не довіряє цей комп&apos;ютер</translation>
    </message>
    <message>
        <source>сертифікат відкликано</source>
        <translation>сертифікат відкликано</translation>
    </message>
    <message>
        <source>сертифікат недійсний (код %1)</source>
        <translation>сертифікат недійсний (код %1)</translation>
    </message>
</context>
<context>
    <name>Mail::Session</name>
    <message>
        <source>Сервер пошти %1 не відповів вчасно.</source>
        <translation>Сервер пошти %1 не відповів вчасно.</translation>
    </message>
    <message>
        <source>Сертифікат сервера пошти %1 не пройшов перевірку: %2</source>
        <translation>Сертифікат сервера пошти %1 не пройшов перевірку: %2</translation>
    </message>
    <message>
        <source>Сервер пошти %1 не знайдено.</source>
        <translation>Сервер пошти %1 не знайдено.</translation>
    </message>
    <message>
        <source>Сервер пошти %1 не приймає з&apos;єднань на порту %2.</source>
        <translation>Сервер пошти %1 не приймає з&apos;єднань на порту %2.</translation>
    </message>
    <message>
        <source>З&apos;єднання з сервером пошти %1 перервано.</source>
        <translation>З&apos;єднання з сервером пошти %1 перервано.</translation>
    </message>
    <message>
        <source>вхід (перевірте користувача і пароль)</source>
        <translation>вхід (перевірте користувача і пароль)</translation>
    </message>
    <message>
        <source>адресу одержувача %1</source>
        <translation>адресу одержувача %1</translation>
    </message>
    <message>
        <source>адресу відправника %1</source>
        <translation>адресу відправника %1</translation>
    </message>
    <message>
        <source>лист</source>
        <translation>лист</translation>
    </message>
    <message>
        <source>Сервер пошти %1 не прийняв %2 (код %3).</source>
        <translation>Сервер пошти %1 не прийняв %2 (код %3).</translation>
    </message>
    <message>
        <source>Сервер пошти %1 не підтримує шифрування STARTTLS; лист не надіслано.</source>
        <translation>Сервер пошти %1 не підтримує шифрування STARTTLS; лист не надіслано.</translation>
    </message>
    <message>
        <source>З&apos;єднання з сервером пошти %1 не зашифроване: пароль не передається. Оберіть STARTTLS або TLS у налаштуваннях пошти.</source>
        <translation>З&apos;єднання з сервером пошти %1 не зашифроване: пароль не передається. Оберіть STARTTLS або TLS у налаштуваннях пошти.</translation>
    </message>
    <message>
        <source>причину не названо</source>
        <translation>причину не названо</translation>
    </message>
</context>
<context>
    <name>NewDatabaseFile</name>
    <message>
        <source>Новий файл бази даних %1 ще відкритий; його не збережено.</source>
        <translation>Новий файл бази даних %1 ще відкритий; його не збережено.</translation>
    </message>
    <message>
        <source>Файл %1 з&apos;явився, поки копія будувалася; його не замінено, нову копію не збережено.</source>
        <translation>Файл %1 з&apos;явився, поки копія будувалася; його не замінено, нову копію не збережено.</translation>
    </message>
    <message>
        <source>Новий файл бази даних не вдалося записати як %1.</source>
        <translation>Новий файл бази даних не вдалося записати як %1.</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>Не вказано файл для запису.</source>
        <translation>Не вказано файл для запису.</translation>
    </message>
    <message>
        <source>Файл %1 — це база даних програми або її службовий файл; програма не пише в нього нічого, крім даних. Вкажіть інший файл.</source>
        <translation>Файл %1 — це база даних програми або її службовий файл; програма не пише в нього нічого, крім даних. Вкажіть інший файл.</translation>
    </message>
    <message>
        <source>Файл %1 належить до встановлення програми; програма не пише в нього. Вкажіть інший файл.</source>
        <translation>Файл %1 належить до встановлення програми; програма не пише в нього. Вкажіть інший файл.</translation>
    </message>
    <message>
        <source>%1 — це папка, а не файл. Вкажіть ім&apos;я файлу.</source>
        <translation>%1 — це папка, а не файл. Вкажіть ім&apos;я файлу.</translation>
    </message>
    <message>
        <source>Файл %1 вже є; його не замінено. Щоб замінити, вкажіть --overwrite.</source>
        <translation>Файл %1 вже є; його не замінено. Щоб замінити, вкажіть --overwrite.</translation>
    </message>
    <message>
        <source>Файл %1 — це база даних програми, а не файл для імпорту. Вкажіть інший файл.</source>
        <translation>Файл %1 — це база даних програми, а не файл для імпорту. Вкажіть інший файл.</translation>
    </message>
</context>
<context>
    <name>Paradox</name>
    <message>
        <source>Таблиця Paradox &quot;%1&quot; не має поля &quot;%2&quot;.</source>
        <translation>Таблиця Paradox &quot;%1&quot; не має поля &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Поле &quot;%1&quot; таблиці Paradox &quot;%2&quot; є полем memo; зробіть його полем alpha до 255 символів.</source>
        <translation>Поле &quot;%1&quot; таблиці Paradox &quot;%2&quot; є полем memo; зробіть його полем alpha до 255 символів.</translation>
    </message>
    <message>
        <source>Поле &quot;%1&quot; таблиці Paradox &quot;%2&quot; не містить ні тексту, ні чисел.</source>
        <translation>Поле &quot;%1&quot; таблиці Paradox &quot;%2&quot; не містить ні тексту, ні чисел.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не є таблицею Paradox</source>
        <translation>Файл &quot;%1&quot; не є таблицею Paradox</translation>
    </message>
    <message>
        <source>Таблицю Paradox &quot;%1&quot; пошкоджено: %2.</source>
        <translation>Таблицю Paradox &quot;%1&quot; пошкоджено: %2.</translation>
    </message>
    <message>
        <source>її заголовок не називає жодного виду файлів Paradox</source>
        <translation>її заголовок не називає жодного виду файлів Paradox</translation>
    </message>
    <message>
        <source>її заголовок не називає жодної версії Paradox</source>
        <translation>її заголовок не називає жодної версії Paradox</translation>
    </message>
    <message>
        <source>її заголовок не вказує розміру блоків даних</source>
        <translation>її заголовок не вказує розміру блоків даних</translation>
    </message>
    <message>
        <source>її заголовок закороткий</source>
        <translation>її заголовок закороткий</translation>
    </message>
    <message>
        <source>файл закінчується посеред заголовка</source>
        <translation>файл закінчується посеред заголовка</translation>
    </message>
    <message>
        <source>Таблицю Paradox &quot;%1&quot; захищено паролем; зніміть пароль у Paradox і імпортуйте її знову.</source>
        <translation>Таблицю Paradox &quot;%1&quot; захищено паролем; зніміть пароль у Paradox і імпортуйте її знову.</translation>
    </message>
    <message>
        <source>її заголовок налічує полів: %1</source>
        <translation>її заголовок налічує полів: %1</translation>
    </message>
    <message>
        <source>перелік її полів (%1) не вміщується в заголовку</source>
        <translation>перелік її полів (%1) не вміщується в заголовку</translation>
    </message>
    <message>
        <source>назва таблиці в заголовку не має кінця</source>
        <translation>назва таблиці в заголовку не має кінця</translation>
    </message>
    <message>
        <source>назва поля %1 у заголовку не має кінця</source>
        <translation>назва поля %1 у заголовку не має кінця</translation>
    </message>
    <message>
        <source>її поле &quot;%1&quot; невідомого типу</source>
        <translation>її поле &quot;%1&quot; невідомого типу</translation>
    </message>
    <message>
        <source>її поле &quot;%1&quot; має довжину (%2), якої його тип мати не може</source>
        <translation>її поле &quot;%1&quot; має довжину (%2), якої його тип мати не може</translation>
    </message>
    <message>
        <source>її заголовок дає записи по %1 байт, а поля займають %2</source>
        <translation>її заголовок дає записи по %1 байт, а поля займають %2</translation>
    </message>
    <message>
        <source>запис у %1 байт не вміщується в блок даних у %2</source>
        <translation>запис у %1 байт не вміщується в блок даних у %2</translation>
    </message>
    <message>
        <source>ланцюжок її блоків даних веде до блоку %1 з %2</source>
        <translation>ланцюжок її блоків даних веде до блоку %1 з %2</translation>
    </message>
    <message>
        <source>ланцюжок її блоків даних повертається до блоку %1</source>
        <translation>ланцюжок її блоків даних повертається до блоку %1</translation>
    </message>
    <message>
        <source>її блок даних %1 лежить за кінцем файлу</source>
        <translation>її блок даних %1 лежить за кінцем файлу</translation>
    </message>
    <message>
        <source>її блок даних %1 вказує розмір записів, що не вміщується</source>
        <translation>її блок даних %1 вказує розмір записів, що не вміщується</translation>
    </message>
    <message>
        <source>її заголовок налічує записів: %1, а блоки даних містять %2</source>
        <translation>її заголовок налічує записів: %1, а блоки даних містять %2</translation>
    </message>
    <message>
        <source>Файлу &quot;%1&quot; не існує.</source>
        <translation>Файлу &quot;%1&quot; не існує.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не вдається прочитати: немає права на його читання.</source>
        <translation>Файл &quot;%1&quot; не вдається прочитати: немає права на його читання.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не вдається відкрити.</source>
        <translation>Файл &quot;%1&quot; не вдається відкрити.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; завеликий для таблиці цін (понад %2 МБ).</source>
        <translation>Файл &quot;%1&quot; завеликий для таблиці цін (понад %2 МБ).</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не вдається прочитати до кінця.</source>
        <translation>Файл &quot;%1&quot; не вдається прочитати до кінця.</translation>
    </message>
    <message>
        <source>Таблицю Paradox &quot;%1&quot; не вдається прочитати: бібліотека читання таблиць Paradox розуміє її інакше, ніж перевірка.</source>
        <translation>Таблицю Paradox &quot;%1&quot; не вдається прочитати: бібліотека читання таблиць Paradox розуміє її інакше, ніж перевірка.</translation>
    </message>
    <message>
        <source>Не вистачає пам&apos;яті, щоб відкрити таблицю Paradox &quot;%1&quot;.</source>
        <translation>Не вистачає пам&apos;яті, щоб відкрити таблицю Paradox &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Запис %1 таблиці Paradox &quot;%2&quot; не вдається прочитати</source>
        <translation>Запис %1 таблиці Paradox &quot;%2&quot; не вдається прочитати</translation>
    </message>
    <message>
        <source>: у таблиці записів: %1.</source>
        <translation>: у таблиці записів: %1.</translation>
    </message>
    <message>
        <source>: бібліотека читання таблиць Paradox знаходить у ньому інші байти.</source>
        <translation>: бібліотека читання таблиць Paradox знаходить у ньому інші байти.</translation>
    </message>
    <message>
        <source>Поле &quot;%1&quot; лежить поза записами таблиці Paradox &quot;%2&quot;.</source>
        <translation>Поле &quot;%1&quot; лежить поза записами таблиці Paradox &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Запис %1 таблиці Paradox &quot;%2&quot; не вдається прочитати: його поле &quot;%3&quot; не містить правильного значення.</source>
        <translation>Запис %1 таблиці Paradox &quot;%2&quot; не вдається прочитати: його поле &quot;%3&quot; не містить правильного значення.</translation>
    </message>
    <message>
        <source>Немає наборів даних збірників і цін.</source>
        <translation>Немає наборів даних збірників і цін.</translation>
    </message>
    <message>
        <source>Немає збірника, до якого імпортувати ціни.</source>
        <translation>Немає збірника, до якого імпортувати ціни.</translation>
    </message>
    <message>
        <source>Запис %1 таблиці Paradox &quot;%2&quot; не записано: %3</source>
        <translation>Запис %1 таблиці Paradox &quot;%2&quot; не записано: %3</translation>
    </message>
</context>
<context>
    <name>PartyEditor</name>
    <message>
        <source>Сформировать</source>
        <translation>Сформувати</translation>
    </message>
    <message>
        <source>Сформировать адрес из внесённой улицы, дома, корпуса и квартиры</source>
        <translation>Сформувати адресу з внесених вулиці, будинку, корпусу та квартири</translation>
    </message>
    <message>
        <source>Перед выбором улицы (проезда) выберите регион местонахождения или заполните ячейку &quot;Код КУАТУ&quot; !</source>
        <translation>Перед вибором вулиці (проїзду) оберіть регіон розташування або заповніть поле &quot;Код КУАТУ&quot; !</translation>
    </message>
    <message>
        <source>Выполнить формирование значения для поля &quot;Адрес&quot; ?</source>
        <translation>Сформувати значення поля &quot;Адреса&quot; ?</translation>
    </message>
</context>
<context>
    <name>PartyEditors</name>
    <message>
        <source>Список улиц</source>
        <translation>Список вулиць</translation>
    </message>
    <message>
        <source>Список проездов</source>
        <translation>Список проїздів</translation>
    </message>
</context>
<context>
    <name>PartyList</name>
    <message>
        <source>Код</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>А-Я</source>
        <translation>А-Я</translation>
    </message>
    <message>
        <source>Зберегти</source>
        <translation>Зберегти</translation>
    </message>
</context>
<context>
    <name>PaymentTexts</name>
    <message>
        <source>Сервер бази даних не виконав операцію, нічого з неї не записано. Введені дані залишилися у вікні; спробуйте ще раз або зверніться до адміністратора.</source>
        <translation>Сервер бази даних не виконав операцію, нічого з неї не записано. Введені дані залишилися у вікні; спробуйте ще раз або зверніться до адміністратора.</translation>
    </message>
    <message>
        <source>Створення нового платіжного доручення</source>
        <translation>Створення нового платіжного доручення</translation>
    </message>
    <message>
        <source>Зміна існуючої платіжного доручення</source>
        <translation>Зміна існуючого платіжного доручення</translation>
    </message>
    <message>
        <source>Перед тим, як зберегти необхідно заповнити поле &quot;Дата&quot;, &quot;Платник&quot;, &quot;Сума&quot; !</source>
        <translation>Перед тим, як зберегти необхідно заповнити поле &quot;Дата&quot;, &quot;Платник&quot;, &quot;Сума&quot; !</translation>
    </message>
    <message>
        <source>Створення нового зв`язку з угодами</source>
        <translation>Створення нового зв&apos;язку з угодами</translation>
    </message>
    <message>
        <source>Зміна існуючого зв`язку з угодами</source>
        <translation>Зміна існуючого зв&apos;язку з угодами</translation>
    </message>
    <message>
        <source>Перед тим, як зберегти необхідно заповнити поле &quot;Угода&quot; !</source>
        <translation>Перед тим, як зберегти необхідно заповнити поле &quot;Угода&quot; !</translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте видалити зв`язок з угодами - № </source>
        <translation>Ви впевнені, що бажаєте видалити зв&apos;язок з угодами - № </translation>
    </message>
    <message>
        <source>&quot;%1&quot; не є правильною датою</source>
        <translation>&quot;%1&quot; не є правильною датою</translation>
    </message>
    <message>
        <source>оплата з р/р</source>
        <translation>оплата з р/р</translation>
    </message>
    <message>
        <source>готівка</source>
        <translation>готівка</translation>
    </message>
    <message>
        <source>чек</source>
        <translation>чек</translation>
    </message>
    <message>
        <source>бартер</source>
        <translation>бартер</translation>
    </message>
    <message>
        <source>інше</source>
        <translation>інше</translation>
    </message>
</context>
<context>
    <name>PeopleFirmLists</name>
    <message>
        <source>Працівники</source>
        <translation>Працівники</translation>
    </message>
    <message>
        <source>Список працівників</source>
        <translation>Список працівників</translation>
    </message>
    <message>
        <source>Рахунки</source>
        <translation>Рахунки</translation>
    </message>
    <message>
        <source>Список розрахункових рахунків</source>
        <translation>Список розрахункових рахунків</translation>
    </message>
</context>
<context>
    <name>PlotExport</name>
    <message>
        <source>Не вдалося записати файл &quot;%1&quot;: перевірте, що папка існує і запис до неї дозволено.</source>
        <translation>Не вдалося записати файл &quot;%1&quot;: перевірте, що папка існує і запис до неї дозволено.</translation>
    </message>
    <message>
        <source>Експорт перервано: сервер бази даних не видав перелік об&apos;єктів. Файл &quot;%1&quot; не змінено.</source>
        <translation>Експорт перервано: сервер бази даних не видав перелік об&apos;єктів. Файл &quot;%1&quot; не змінено.</translation>
    </message>
    <message>
        <source>Експорт загального переліку об&apos;єктів</source>
        <translation>Експорт загального переліку об&apos;єктів</translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt)</source>
        <translation>Текстові файли (*.txt)</translation>
    </message>
</context>
<context>
    <name>PlotSearch</name>
    <message>
        <source>Фізична особа</source>
        <translation>Фізична особа</translation>
    </message>
    <message>
        <source>Адреса земельної ділянки</source>
        <translation>Адреса земельної ділянки</translation>
    </message>
    <message>
        <source>Кадастровий номер</source>
        <translation>Кадастровий номер</translation>
    </message>
</context>
<context>
    <name>PriceImportCommand</name>
    <message>
        <source>Импорт</source>
        <translation>Імпорт</translation>
    </message>
    <message>
        <source>База данных Paradox (*.Db)</source>
        <translation>База даних Paradox (*.Db)</translation>
    </message>
    <message>
        <source>З таблиці &quot;%1&quot; імпортовано цін: %2.</source>
        <translation>З таблиці &quot;%1&quot; імпортовано цін: %2.</translation>
    </message>
</context>
<context>
    <name>PriceLists</name>
    <message>
        <source>Импорт</source>
        <translation>Імпорт</translation>
    </message>
    <message>
        <source>Импорт списка из базы данных</source>
        <translation>Імпорт списку з бази даних</translation>
    </message>
</context>
<context>
    <name>PrintCommands</name>
    <message>
        <source>Шаблон FastReport (*.fr3)</source>
        <translation>Шаблон FastReport (*.fr3)</translation>
    </message>
    <message>
        <source>Відкрити шаблон</source>
        <translation>Відкрити шаблон</translation>
    </message>
    <message>
        <source>Змінити шаблон</source>
        <translation>Змінити шаблон</translation>
    </message>
</context>
<context>
    <name>RecordSelection</name>
    <message>
        <source>Рахунок №</source>
        <translation>Рахунок №</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Догорір №</source>
        <translation>Договір №</translation>
    </message>
    <message>
        <source>Кадастровий номер</source>
        <translation>Кадастровий номер</translation>
    </message>
    <message>
        <source>Суб&apos;єкт права</source>
        <translation>Суб&apos;єкт права</translation>
    </message>
    <message>
        <source>Адреса земельної ділянки</source>
        <translation>Адреса земельної ділянки</translation>
    </message>
    <message>
        <source>Площа</source>
        <translation>Площа</translation>
    </message>
    <message>
        <source>Термін здачі робіт</source>
        <translation>Термін здачі робіт</translation>
    </message>
    <message>
        <source>Замовник</source>
        <translation>Замовник</translation>
    </message>
    <message>
        <source>Сума</source>
        <translation>Сума</translation>
    </message>
    <message>
        <source>Знайдено записів: </source>
        <translation>Знайдено записів: </translation>
    </message>
</context>
<context>
    <name>Reference</name>
    <message>
        <source>Виды документів які підтверджують особу</source>
        <translation>Види документів, які посвідчують особу</translation>
    </message>
    <message>
        <source>Код 1</source>
        <translation>Код 1</translation>
    </message>
    <message>
        <source>Код 2</source>
        <translation>Код 2</translation>
    </message>
    <message>
        <source>Найменування</source>
        <translation>Найменування</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить вид документа </source>
        <translation>Ви впевнені, що бажаєте видалити вид документа </translation>
    </message>
    <message>
        <source>Список стран</source>
        <translation>Список країн</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить страну </source>
        <translation>Ви впевнені, що бажаєте видалити країну </translation>
    </message>
    <message>
        <source> из списка ?</source>
        <translation> зі списку ?</translation>
    </message>
    <message>
        <source>Список областей</source>
        <translation>Список областей</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить область - </source>
        <translation>Ви впевнені, що бажаєте видалити область - </translation>
    </message>
    <message>
        <source>Знінити</source>
        <translation>Змінити</translation>
    </message>
    <message>
        <source>Змінмити</source>
        <translation>Змінити</translation>
    </message>
    <message>
        <source>Список районів</source>
        <translation>Список районів</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить район - </source>
        <translation>Ви впевнені, що бажаєте видалити район - </translation>
    </message>
    <message>
        <source>Область</source>
        <translation>Область</translation>
    </message>
    <message>
        <source>Список рад</source>
        <translation>Список рад</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить совет - </source>
        <translation>Ви впевнені, що бажаєте видалити раду - </translation>
    </message>
    <message>
        <source>Район</source>
        <translation>Район</translation>
    </message>
    <message>
        <source>Список населених пунктів</source>
        <translation>Список населених пунктів</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить населённый пункт - </source>
        <translation>Ви впевнені, що бажаєте видалити населений пункт - </translation>
    </message>
    <message>
        <source>Рада</source>
        <translation>Рада</translation>
    </message>
    <message>
        <source>Список улиц (проездов)</source>
        <translation>Список вулиць (проїздів)</translation>
    </message>
    <message>
        <source>КУАТУ</source>
        <translation>КУАТУ</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить улицу (проезд) </source>
        <translation>Ви впевнені, що бажаєте видалити вулицю (проїзд) </translation>
    </message>
    <message>
        <source>Нас.пункт</source>
        <translation>Нас.пункт</translation>
    </message>
    <message>
        <source>Список типів вулиць (проїздів)</source>
        <translation>Список типів вулиць (проїздів)</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить тип улицы (проезда) </source>
        <translation>Ви впевнені, що бажаєте видалити тип вулиці (проїзду) </translation>
    </message>
    <message>
        <source>Список типів населених пунктів</source>
        <translation>Список типів населених пунктів</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить тип населённого пункта </source>
        <translation>Ви впевнені, що бажаєте видалити тип населеного пункту </translation>
    </message>
    <message>
        <source>Список юридичних осіб</source>
        <translation>Список юридичних осіб</translation>
    </message>
    <message>
        <source>Адреса</source>
        <translation>Адреса</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить предприятие - </source>
        <translation>Ви впевнені, що бажаєте видалити підприємство - </translation>
    </message>
    <message>
        <source>Сьтворити</source>
        <translation>Створити</translation>
    </message>
    <message>
        <source>Список фізичних осіб</source>
        <translation>Список фізичних осіб</translation>
    </message>
    <message>
        <source>ФИО</source>
        <translation>ПІБ</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Адреса</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить физическое лицо - </source>
        <translation>Ви впевнені, що бажаєте видалити фізичну особу - </translation>
    </message>
    <message>
        <source>Список працівників</source>
        <translation>Список працівників</translation>
    </message>
    <message>
        <source>ПІБ</source>
        <translation>ПІБ</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить сотрудника </source>
        <translation>Ви впевнені, що бажаєте видалити працівника </translation>
    </message>
    <message>
        <source>Предприяние</source>
        <translation>Підприємство</translation>
    </message>
    <message>
        <source>Список розрахункових рахунків</source>
        <translation>Список розрахункових рахунків</translation>
    </message>
    <message>
        <source>МФО</source>
        <translation>МФО</translation>
    </message>
    <message>
        <source>Рахунок</source>
        <translation>Рахунок</translation>
    </message>
    <message>
        <source>Найменування банку</source>
        <translation>Найменування банку</translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте видалити розрахунковий рахунок - </source>
        <translation>Ви впевнені, що бажаєте видалити розрахунковий рахунок - </translation>
    </message>
    <message>
        <source>Підприємство</source>
        <translation>Підприємство</translation>
    </message>
    <message>
        <source>Список банків</source>
        <translation>Список банків</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить банк - </source>
        <translation>Ви впевнені, що бажаєте видалити банк - </translation>
    </message>
    <message>
        <source>Види посад працівників</source>
        <translation>Види посад працівників</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить вид должности сотрудников </source>
        <translation>Ви впевнені, що бажаєте видалити вид посади працівників </translation>
    </message>
    <message>
        <source>База підстав діяльності фізичних осіб</source>
        <translation>База підстав діяльності фізичних осіб</translation>
    </message>
    <message>
        <source>Підстава</source>
        <translation>Підстава</translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте видалити підставу діяльності - </source>
        <translation>Ви впевнені, що бажаєте видалити підставу діяльності - </translation>
    </message>
    <message>
        <source>Види форм власності підприємств</source>
        <translation>Види форм власності підприємств</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите удалить форму собственности </source>
        <translation>Ви впевнені, що бажаєте видалити форму власності </translation>
    </message>
    <message>
        <source>Список стуктурних підрозділів</source>
        <translation>Список структурних підрозділів</translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте видалити структурний підрозділ - </source>
        <translation>Ви впевнені, що бажаєте видалити структурний підрозділ - </translation>
    </message>
    <message>
        <source>База груп розмірів оплати робіт та послуг</source>
        <translation>База груп розмірів оплати робіт та послуг</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Коментар</source>
        <translation>Коментар</translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте видалити групу - </source>
        <translation>Ви впевнені, що бажаєте видалити групу - </translation>
    </message>
    <message>
        <source>База розмірів оплати робіт та послуг</source>
        <translation>База розмірів оплати робіт та послуг</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Група</translation>
    </message>
    <message>
        <source>Послуги</source>
        <translation>Послуги</translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте видалити послугу - </source>
        <translation>Ви впевнені, що бажаєте видалити послугу - </translation>
    </message>
    <message>
        <source>Код КУАТУ</source>
        <translation>Код КУАТУ</translation>
    </message>
    <message>
        <source>Совет</source>
        <translation>Рада</translation>
    </message>
    <message>
        <source>Список видов документов подтверждающих личность</source>
        <translation>Список видів документів, що посвідчують особу</translation>
    </message>
    <message>
        <source>Создание нового физического лица</source>
        <translation>Створення нової фізичної особи</translation>
    </message>
    <message>
        <source>Изменение параметров физического лица</source>
        <translation>Зміна параметрів фізичної особи</translation>
    </message>
    <message>
        <source>Фамилия Имя Отчество</source>
        <translation>Прізвище Ім&apos;я По батькові</translation>
    </message>
    <message>
        <source>кому ?</source>
        <translation>кому ?</translation>
    </message>
    <message>
        <source>кого ?</source>
        <translation>кого ?</translation>
    </message>
    <message>
        <source>Страна</source>
        <translation>Країна</translation>
    </message>
    <message>
        <source>Улица</source>
        <translation>Вулиця</translation>
    </message>
    <message>
        <source>Дом</source>
        <translation>Будинок</translation>
    </message>
    <message>
        <source>Корпус</source>
        <translation>Корпус</translation>
    </message>
    <message>
        <source>Квартира</source>
        <translation>Квартира</translation>
    </message>
    <message>
        <source>Телефон</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>Гражданство</source>
        <translation>Громадянство</translation>
    </message>
    <message>
        <source>Идентификационный код</source>
        <translation>Ідентифікаційний код</translation>
    </message>
    <message>
        <source>Дата рождения</source>
        <translation>Дата народження</translation>
    </message>
    <message>
        <source>Вид документа</source>
        <translation>Вид документа</translation>
    </message>
    <message>
        <source>Документ серия/номер</source>
        <translation>Документ серія/номер</translation>
    </message>
    <message>
        <source>дата выдачи</source>
        <translation>дата видачі</translation>
    </message>
    <message>
        <source>выдан</source>
        <translation>виданий</translation>
    </message>
    <message>
        <source>Удостоверение водителя</source>
        <translation>Посвідчення водія</translation>
    </message>
    <message>
        <source>Перед тем, как сохранить необходимо заполнить поле &quot;Фамилия Имя Отчество&quot; !</source>
        <translation>Перед тим, як зберегти, необхідно заповнити поле &quot;Прізвище Ім&apos;я По батькові&quot; !</translation>
    </message>
    <message>
        <source>Создание нового предприятия</source>
        <translation>Створення нового підприємства</translation>
    </message>
    <message>
        <source>Изменение параметров предприятия</source>
        <translation>Зміна параметрів підприємства</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Найменування</translation>
    </message>
    <message>
        <source>сокращённо</source>
        <translation>скорочено</translation>
    </message>
    <message>
        <source>Регистрация</source>
        <translation>Реєстрація</translation>
    </message>
    <message>
        <source>Форма собст-ти</source>
        <translation>Форма власн.</translation>
    </message>
    <message>
        <source>Серия/номер документа</source>
        <translation>Серія/номер документа</translation>
    </message>
    <message>
        <source>Дата регистрации</source>
        <translation>Дата реєстрації</translation>
    </message>
    <message>
        <source>Місце реєстрації</source>
        <translation>Місце реєстрації</translation>
    </message>
    <message>
        <source>Код предприятия</source>
        <translation>Код підприємства</translation>
    </message>
    <message>
        <source>Плательщика НДС</source>
        <translation>Платник ПДВ</translation>
    </message>
    <message>
        <source>да</source>
        <translation>так</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>ні</translation>
    </message>
    <message>
        <source>Код ЕДРПОУ</source>
        <translation>Код ЄДРПОУ</translation>
    </message>
    <message>
        <source>Код плательщика НДС</source>
        <translation>Код платника ПДВ</translation>
    </message>
    <message>
        <source>Код УКУД</source>
        <translation>Код УКУД</translation>
    </message>
    <message>
        <source>Код области</source>
        <translation>Код області</translation>
    </message>
    <message>
        <source>Юридический адрес</source>
        <translation>Юридична адреса</translation>
    </message>
    <message>
        <source>Ліцензія Держкомзему</source>
        <translation>Ліцензія Держкомзему</translation>
    </message>
    <message>
        <source>Перед тем, как сохранить необходимо заполнить поле &quot;Наименование&quot; и &quot;Сокращённо&quot; !</source>
        <translation>Перед тим, як зберегти, необхідно заповнити поля &quot;Найменування&quot; і &quot;Скорочено&quot; !</translation>
    </message>
    <message>
        <source>Создание нового сотрудников</source>
        <translation>Створення нового працівника</translation>
    </message>
    <message>
        <source>Редактирование параметров сотрудника</source>
        <translation>Зміна параметрів працівника</translation>
    </message>
    <message>
        <source>Код записи</source>
        <translation>Код запису</translation>
    </message>
    <message>
        <source>Сотрудник</source>
        <translation>Працівник</translation>
    </message>
    <message>
        <source>Список видов физических лиц</source>
        <translation>Список фізичних осіб</translation>
    </message>
    <message>
        <source>Должность</source>
        <translation>Посада</translation>
    </message>
    <message>
        <source>Список долдностей</source>
        <translation>Список посад</translation>
    </message>
    <message>
        <source>Дата принятия на работу</source>
        <translation>Дата прийняття на роботу</translation>
    </message>
    <message>
        <source>Дата увольнения</source>
        <translation>Дата звільнення</translation>
    </message>
    <message>
        <source>Прежде чем сохранить необходимо заполнить поле &quot;Сотрудник&quot;, &quot;Должность&quot; !</source>
        <translation>Перед тим, як зберегти, необхідно заповнити поля &quot;Працівник&quot;, &quot;Посада&quot; !</translation>
    </message>
    <message>
        <source>Предприятие</source>
        <translation>Підприємство</translation>
    </message>
    <message>
        <source>Создание расчётного счёта</source>
        <translation>Створення розрахункового рахунку</translation>
    </message>
    <message>
        <source>Изменение расчётного счёта</source>
        <translation>Зміна розрахункового рахунку</translation>
    </message>
    <message>
        <source>Дата створення</source>
        <translation>Дата створення</translation>
    </message>
    <message>
        <source>Дата зміни</source>
        <translation>Дата зміни</translation>
    </message>
    <message>
        <source>Код запису</source>
        <translation>Код запису</translation>
    </message>
    <message>
        <source>МФО банку</source>
        <translation>МФО банку</translation>
    </message>
    <message>
        <source>Рахунок номер</source>
        <translation>Рахунок номер</translation>
    </message>
    <message>
        <source>Валюта</source>
        <translation>Валюта</translation>
    </message>
    <message>
        <source>Перед сохренением заполните поля &quot;МФО банка&quot; та &quot;Счёт номер&quot; !</source>
        <translation>Перед збереженням заповніть поля &quot;МФО банку&quot; та &quot;Рахунок номер&quot; !</translation>
    </message>
    <message>
        <source>Створення нової групи розмірів оплати робіт та послуг</source>
        <translation>Створення нової групи розмірів оплати робіт та послуг</translation>
    </message>
    <message>
        <source>Зміна існуючої групи розмірів оплати робіт та послуг</source>
        <translation>Зміна існуючої групи розмірів оплати робіт та послуг</translation>
    </message>
    <message>
        <source>Код групи</source>
        <translation>Код групи</translation>
    </message>
    <message>
        <source>Дата прийняття</source>
        <translation>Дата прийняття</translation>
    </message>
    <message>
        <source>Номер документу</source>
        <translation>Номер документу</translation>
    </message>
    <message>
        <source>Перед тим, як зберегти необхідно заповнити поле &quot;Дата прийняття&quot; та &quot;Номер документу&quot; !</source>
        <translation>Перед тим, як зберегти необхідно заповнити поле &quot;Дата прийняття&quot; та &quot;Номер документу&quot; !</translation>
    </message>
    <message>
        <source>Одиниця виміру</source>
        <translation>Одиниця виміру</translation>
    </message>
    <message>
        <source>Створення нового розміру оплати робіт та послуг</source>
        <translation>Створення нового розміру оплати робіт та послуг</translation>
    </message>
    <message>
        <source>Зміна існуючої розміру оплати робіт та послуг</source>
        <translation>Зміна існуючого розміру оплати робіт та послуг</translation>
    </message>
    <message>
        <source>Порядковий номер</source>
        <translation>Порядковий номер</translation>
    </message>
    <message>
        <source>Вид послуги</source>
        <translation>Вид послуги</translation>
    </message>
    <message>
        <source>Категорія</source>
        <translation>Категорія</translation>
    </message>
    <message>
        <source>Сплата ПДВ</source>
        <translation>Сплата ПДВ</translation>
    </message>
    <message>
        <source>20% (з ПДВ)</source>
        <translation>20% (з ПДВ)</translation>
    </message>
    <message>
        <source>0% (без ПДВ)</source>
        <translation>0% (без ПДВ)</translation>
    </message>
    <message>
        <source>Послуги надаються</source>
        <translation>Послуги надаються</translation>
    </message>
    <message>
        <source>для фізичних осіб</source>
        <translation>для фізичних осіб</translation>
    </message>
    <message>
        <source>для юридичних осіб</source>
        <translation>для юридичних осіб</translation>
    </message>
    <message>
        <source>Вартість</source>
        <translation>Вартість</translation>
    </message>
    <message>
        <source>Назва послуги</source>
        <translation>Назва послуги</translation>
    </message>
    <message>
        <source>Назва для звіту</source>
        <translation>Назва для звіту</translation>
    </message>
    <message>
        <source>Перед тим, як зберегти необхідно заповнити поле &quot;Порядковий номер&quot; та &quot;Назва послуги&quot; !</source>
        <translation>Перед тим, як зберегти необхідно заповнити поле &quot;Порядковий номер&quot; та &quot;Назва послуги&quot; !</translation>
    </message>
    <message>
        <source>Створення області</source>
        <translation>Створення області</translation>
    </message>
    <message>
        <source>Зміна параметрів области</source>
        <translation>Зміна параметрів області</translation>
    </message>
    <message>
        <source>Код області</source>
        <translation>Код області</translation>
    </message>
    <message>
        <source>Назва області</source>
        <translation>Назва області</translation>
    </message>
    <message>
        <source>Номер області</source>
        <translation>Номер області</translation>
    </message>
    <message>
        <source>Відстань</source>
        <translation>Відстань</translation>
    </message>
    <message>
        <source>Час</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Перед збереженням необхідно заповнити поля &quot;Код області&quot; и &quot;Назва області&quot; !</source>
        <translation>Перед збереженням необхідно заповнити поля &quot;Код області&quot; і &quot;Назва області&quot; !</translation>
    </message>
    <message>
        <source>голова</source>
        <translation>голова</translation>
    </message>
    <message>
        <source>Земельні ресурси</source>
        <translation>Земельні ресурси</translation>
    </message>
    <message>
        <source>начальник</source>
        <translation>начальник</translation>
    </message>
    <message>
        <source>Создание района</source>
        <translation>Створення району</translation>
    </message>
    <message>
        <source>Изменение параметров района</source>
        <translation>Зміна параметрів району</translation>
    </message>
    <message>
        <source>Код района</source>
        <translation>Код району</translation>
    </message>
    <message>
        <source>Расстояние</source>
        <translation>Відстань</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Прежде чем сохранить необходимо заполнить поля &quot;Код области&quot;, &quot;Код района&quot; и &quot;Наименование района&quot; !</source>
        <translation>Перед тим, як зберегти, необхідно заповнити поля &quot;Код області&quot;, &quot;Код району&quot; і &quot;Найменування району&quot; !</translation>
    </message>
    <message>
        <source>глава</source>
        <translation>голова</translation>
    </message>
    <message>
        <source>Земельные ресурсы</source>
        <translation>Земельні ресурси</translation>
    </message>
    <message>
        <source>Створення ради</source>
        <translation>Створення ради</translation>
    </message>
    <message>
        <source>Зміна параметрів ради</source>
        <translation>Зміна параметрів ради</translation>
    </message>
    <message>
        <source>Найменування ради</source>
        <translation>Найменування ради</translation>
    </message>
    <message>
        <source>Код району</source>
        <translation>Код району</translation>
    </message>
    <message>
        <source>Код ради</source>
        <translation>Код ради</translation>
    </message>
    <message>
        <source>Перед збереженням необхідно заповнити поля &quot;Код області&quot;, &quot;Код району&quot;, &quot;Код ради&quot; і &quot;Найменування ради&quot; !</source>
        <translation>Перед збереженням необхідно заповнити поля &quot;Код області&quot;, &quot;Код району&quot;, &quot;Код ради&quot; і &quot;Найменування ради&quot; !</translation>
    </message>
    <message>
        <source>Создание населённого пункта</source>
        <translation>Створення населеного пункту</translation>
    </message>
    <message>
        <source>Изменение параметров населённого пункта</source>
        <translation>Зміна параметрів населеного пункту</translation>
    </message>
    <message>
        <source>Код совета </source>
        <translation>Код ради </translation>
    </message>
    <message>
        <source>Код населённого пункта</source>
        <translation>Код населеного пункту</translation>
    </message>
    <message>
        <source>Прежде чем сохранить необходимо заполнить поля &quot;Код района&quot;, &quot;Код области&quot;, &quot;Код совета&quot;, &quot;Код населённого пункта&quot; и &quot;Наименование населённого пункта&quot; !</source>
        <translation>Перед тим, як зберегти, необхідно заповнити поля &quot;Код району&quot;, &quot;Код області&quot;, &quot;Код ради&quot;, &quot;Код населеного пункту&quot; і &quot;Найменування населеного пункту&quot; !</translation>
    </message>
    <message>
        <source>Тип улицы (проезда)</source>
        <translation>Тип вулиці (проїзду)</translation>
    </message>
    <message>
        <source>Комментирии</source>
        <translation>Коментарі</translation>
    </message>
    <message>
        <source>Изменение улицы (проезда)</source>
        <translation>Зміна вулиці (проїзду)</translation>
    </message>
    <message>
        <source>По улице (проезду)</source>
        <translation>По вулиці (проїзду)</translation>
    </message>
    <message>
        <source>Почтовый индекс</source>
        <translation>Поштовий індекс</translation>
    </message>
    <message>
        <source>Прежде чем сохранить необходимо заполнить поля &quot;Тип улицы (проезда)&quot;, &quot;Наименование&quot; и &quot;Код КУАТУ&quot; !</source>
        <translation>Перед тим, як зберегти, необхідно заповнити поля &quot;Тип вулиці (проїзду)&quot;, &quot;Найменування&quot; і &quot;Код КУАТУ&quot; !</translation>
    </message>
    <message>
        <source>(для регистрационной карточки)</source>
        <translation>(для реєстраційної картки)</translation>
    </message>
    <message>
        <source>(для обменного файла)</source>
        <translation>(для файлу обміну)</translation>
    </message>
    <message>
        <source>Создание документа подтверждающего личность</source>
        <translation>Створення документа, що посвідчує особу</translation>
    </message>
    <message>
        <source>Изменение документа подтверждающего личность</source>
        <translation>Зміна документа, що посвідчує особу</translation>
    </message>
    <message>
        <source>Прежде чем сохранить необходимо заполнить поле &quot;Наименование&quot; !</source>
        <translation>Перед тим, як зберегти, необхідно заповнити поле &quot;Найменування&quot; !</translation>
    </message>
    <message>
        <source>Создание страны</source>
        <translation>Створення країни</translation>
    </message>
    <message>
        <source>Изменение параметров страны</source>
        <translation>Зміна параметрів країни</translation>
    </message>
    <message>
        <source>Код страны</source>
        <translation>Код країни</translation>
    </message>
    <message>
        <source>Прежде чем сохранить необходимо заполнить поля &quot;Код страны&quot; и &quot;Наименование&quot; !</source>
        <translation>Перед тим, як зберегти, необхідно заповнити поля &quot;Код країни&quot; і &quot;Найменування&quot; !</translation>
    </message>
    <message>
        <source>Создание нового типа улицы (проезда)</source>
        <translation>Створення нового типу вулиці (проїзду)</translation>
    </message>
    <message>
        <source>Изменение типа улицы (проезда)</source>
        <translation>Зміна типу вулиці (проїзду)</translation>
    </message>
    <message>
        <source>Код типа улицы (проезда)</source>
        <translation>Код типу вулиці (проїзду)</translation>
    </message>
    <message>
        <source>Сокращённое наименование</source>
        <translation>Скорочене найменування</translation>
    </message>
    <message>
        <source>Прежде чем сохранить необходимо заполнить поле &quot;Код типа улицы (проезда)&quot; и &quot;Наименование&quot; !</source>
        <translation>Перед тим, як зберегти, необхідно заповнити поля &quot;Код типу вулиці (проїзду)&quot; і &quot;Найменування&quot; !</translation>
    </message>
    <message>
        <source>Создание нового типа населённого пункта</source>
        <translation>Створення нового типу населеного пункту</translation>
    </message>
    <message>
        <source>Изменение типа населённого пункта</source>
        <translation>Зміна типу населеного пункту</translation>
    </message>
    <message>
        <source>Код типа населённого пункта</source>
        <translation>Код типу населеного пункту</translation>
    </message>
    <message>
        <source>Прежде чем сохранить необходимо заполнить поле &quot;Код типа населённого пункта&quot; и &quot;Наименование&quot; !</source>
        <translation>Перед тим, як зберегти, необхідно заповнити поля &quot;Код типу населеного пункту&quot; і &quot;Найменування&quot; !</translation>
    </message>
    <message>
        <source>Создание вида должности сотрудников</source>
        <translation>Створення виду посади працівників</translation>
    </message>
    <message>
        <source>Изменение вида должности сотрудников</source>
        <translation>Зміна виду посади працівників</translation>
    </message>
    <message>
        <source>Создание формы собственности предприятий</source>
        <translation>Створення форми власності підприємств</translation>
    </message>
    <message>
        <source>Изменение формы собственности предприятий</source>
        <translation>Зміна форми власності підприємств</translation>
    </message>
    <message>
        <source>Код документа</source>
        <translation>Код документа</translation>
    </message>
    <message>
        <source>Створення нової підстави діяльності фізичних осіб</source>
        <translation>Створення нової підстави діяльності фізичних осіб</translation>
    </message>
    <message>
        <source>Зміна існуючої підстави діяльності фізичних осіб</source>
        <translation>Зміна існуючої підстави діяльності фізичних осіб</translation>
    </message>
    <message>
        <source>Код підстави</source>
        <translation>Код підстави</translation>
    </message>
    <message>
        <source>Підстави</source>
        <translation>Підстави</translation>
    </message>
    <message>
        <source>Перед тим, як зберегти необхідно заповнити поле &quot;Підстава&quot; !</source>
        <translation>Перед тим, як зберегти необхідно заповнити поле &quot;Підстава&quot; !</translation>
    </message>
    <message>
        <source>Створення нового банку</source>
        <translation>Створення нового банку</translation>
    </message>
    <message>
        <source>Зміна існуючого банку</source>
        <translation>Зміна існуючого банку</translation>
    </message>
    <message>
        <source>Назва банку</source>
        <translation>Назва банку</translation>
    </message>
    <message>
        <source>Перед збереженням необхідно заповнити поля &quot;МФО банку&quot; та &quot;Назва банку&quot; !</source>
        <translation>Перед збереженням необхідно заповнити поля &quot;МФО банку&quot; та &quot;Назва банку&quot; !</translation>
    </message>
    <message>
        <source>Створення нового структурного підрозділу</source>
        <translation>Створення нового структурного підрозділу</translation>
    </message>
    <message>
        <source>Зміна наявного структурного підрозділу</source>
        <translation>Зміна наявного структурного підрозділу</translation>
    </message>
    <message>
        <source>Кадастровий номер</source>
        <translation>Кадастровий номер</translation>
    </message>
    <message>
        <source>Реєстраторів</source>
        <translation>Реєстраторів</translation>
    </message>
    <message>
        <source>Перед збереженням необхідно заповнити &quot;Код запису&quot; и &quot;Найменування&quot; !</source>
        <translation>Перед збереженням необхідно заповнити &quot;Код запису&quot; і &quot;Найменування&quot; !</translation>
    </message>
    <message>
        <source>Код ДПІ</source>
        <translation>Код ДПІ</translation>
    </message>
    <message>
        <source>Код одиниці виміру</source>
        <translation>Код одиниці виміру</translation>
    </message>
    <message>
        <source>Код ДКПП</source>
        <translation>Код ДКПП</translation>
    </message>
    <message>
        <source>Перед тим, як зберегти необхідно обрати &quot;Сплата ПДВ&quot; !</source>
        <translation>Перед тим, як зберегти необхідно обрати &quot;Сплата ПДВ&quot; !</translation>
    </message>
    <message>
        <source>Перед тим, як зберегти необхідно обрати, для кого &quot;Послуги надаються&quot; !</source>
        <translation>Перед тим, як зберегти необхідно обрати, для кого &quot;Послуги надаються&quot; !</translation>
    </message>
    <message>
        <source>Електронна пошта</source>
        <translation>Електронна пошта</translation>
    </message>
</context>
<context>
    <name>Reference::Text</name>
    <message>
        <source>Видалити</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Створити</source>
        <translation>Створити</translation>
    </message>
    <message>
        <source>Змінити</source>
        <translation>Змінити</translation>
    </message>
    <message>
        <source>Обрати</source>
        <translation>Обрати</translation>
    </message>
    <message>
        <source>Видалити активний запис</source>
        <translation>Видалити активний запис</translation>
    </message>
    <message>
        <source>Створити новий запис</source>
        <translation>Створити новий запис</translation>
    </message>
    <message>
        <source>Змінити активний запис</source>
        <translation>Змінити активний запис</translation>
    </message>
    <message>
        <source>Вибір запису</source>
        <translation>Вибір запису</translation>
    </message>
    <message>
        <source>Перший запис</source>
        <translation>Перший запис</translation>
    </message>
    <message>
        <source>Попередній запис</source>
        <translation>Попередній запис</translation>
    </message>
    <message>
        <source>Наступний запис</source>
        <translation>Наступний запис</translation>
    </message>
    <message>
        <source>Остання запис</source>
        <translation>Останній запис</translation>
    </message>
    <message>
        <source>Зберегти</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Відмінити</source>
        <translation>Відмінити</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Принтер не прийняв завдання «%1».</source>
        <translation>Принтер не прийняв завдання «%1».</translation>
    </message>
    <message>
        <source>Друк «%1» не завершено: принтер повідомив про помилку.</source>
        <translation>Друк «%1» не завершено: принтер повідомив про помилку.</translation>
    </message>
    <message>
        <source>Друк «%1» перервано на сторінці %2, сторінки перед нею вже надруковано. %3</source>
        <translation>Друк «%1» перервано на сторінці %2, сторінки перед нею вже надруковано. %3</translation>
    </message>
</context>
<context>
    <name>ReportEditor</name>
    <message>
        <source>Шаблон звіту — %1</source>
        <translation>Шаблон звіту — %1</translation>
    </message>
    <message>
        <source>новий</source>
        <translation>новий</translation>
    </message>
    <message>
        <source>Смуги</source>
        <translation>Смуги</translation>
    </message>
    <message>
        <source>Набори даних</source>
        <translation>Набори даних</translation>
    </message>
    <message>
        <source>Функції</source>
        <translation>Функції</translation>
    </message>
    <message>
        <source>Дані</source>
        <translation>Дані</translation>
    </message>
    <message>
        <source>Зберегти</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Зберегти як…</source>
        <translation>Зберегти як…</translation>
    </message>
    <message>
        <source>Закрити</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>новий шаблон</source>
        <translation>новий шаблон</translation>
    </message>
    <message>
        <source>Заголовок звіту</source>
        <translation>Заголовок звіту</translation>
    </message>
    <message>
        <source>Заголовок сторінки</source>
        <translation>Заголовок сторінки</translation>
    </message>
    <message>
        <source>Дані: %1</source>
        <translation>Дані: %1</translation>
    </message>
    <message>
        <source>Заголовок колонок</source>
        <translation>Заголовок колонок</translation>
    </message>
    <message>
        <source>Група: %1</source>
        <translation>Група: %1</translation>
    </message>
    <message>
        <source>Заголовок групи</source>
        <translation>Заголовок групи</translation>
    </message>
    <message>
        <source>Підсумок групи</source>
        <translation>Підсумок групи</translation>
    </message>
    <message>
        <source>Рядок</source>
        <translation>Рядок</translation>
    </message>
    <message>
        <source>Підсумок</source>
        <translation>Підсумок</translation>
    </message>
    <message>
        <source>Підсумок звіту</source>
        <translation>Підсумок звіту</translation>
    </message>
    <message>
        <source>Низ сторінки</source>
        <translation>Низ сторінки</translation>
    </message>
    <message>
        <source>Шаблон «%1» не вдалося записати.</source>
        <translation>Шаблон «%1» не вдалося записати.</translation>
    </message>
    <message>
        <source>Зберегти шаблон</source>
        <translation>Зберегти шаблон</translation>
    </message>
    <message>
        <source>Шаблон FastReport (*.fr3)</source>
        <translation>Шаблон FastReport (*.fr3)</translation>
    </message>
</context>
<context>
    <name>ReportError</name>
    <message>
        <source>Шаблон «%1», рядок %2: %3</source>
        <translation>Шаблон «%1», рядок %2: %3</translation>
    </message>
    <message>
        <source>Шаблон «%1»: %2</source>
        <translation>Шаблон «%1»: %2</translation>
    </message>
</context>
<context>
    <name>ReportLayout</name>
    <message>
        <source>немає набору даних «%1»</source>
        <translation>немає набору даних «%1»</translation>
    </message>
    <message>
        <source>набір даних «%1» не вдалося відкрити</source>
        <translation>набір даних «%1» не вдалося відкрити</translation>
    </message>
</context>
<context>
    <name>ReportPreview</name>
    <message>
        <source>Попередній перегляд — %1</source>
        <translation>Попередній перегляд — %1</translation>
    </message>
    <message>
        <source>Друк</source>
        <translation>Друк</translation>
    </message>
    <message>
        <source>Експорт</source>
        <translation>Експорт</translation>
    </message>
    <message>
        <source>Зображення PNG (кожна сторінка)…</source>
        <translation>Зображення PNG (кожна сторінка)…</translation>
    </message>
    <message>
        <source>Текст…</source>
        <translation>Текст…</translation>
    </message>
    <message>
        <source>Документ ODT…</source>
        <translation>Документ ODT…</translation>
    </message>
    <message>
        <source>Таблиця CSV…</source>
        <translation>Таблиця CSV…</translation>
    </message>
    <message>
        <source> Копій: </source>
        <translation> Копій: </translation>
    </message>
    <message>
        <source>Перша сторінка</source>
        <translation>Перша сторінка</translation>
    </message>
    <message>
        <source>Попередня сторінка</source>
        <translation>Попередня сторінка</translation>
    </message>
    <message>
        <source> з %1 </source>
        <translation> з %1 </translation>
    </message>
    <message>
        <source>Наступна сторінка</source>
        <translation>Наступна сторінка</translation>
    </message>
    <message>
        <source>Остання сторінка</source>
        <translation>Остання сторінка</translation>
    </message>
    <message>
        <source>По ширині</source>
        <translation>По ширині</translation>
    </message>
    <message>
        <source>Сторінка цілком</source>
        <translation>Сторінка цілком</translation>
    </message>
    <message>
        <source>Знайти…</source>
        <translation>Знайти…</translation>
    </message>
    <message>
        <source>Знайти далі</source>
        <translation>Знайти далі</translation>
    </message>
    <message>
        <source>Закрити</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Текст «%1» не знайдено.</source>
        <translation>Текст «%1» не знайдено.</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>Документ PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Зображення PNG (*.png)</source>
        <translation>Зображення PNG (*.png)</translation>
    </message>
    <message>
        <source>Текст (*.txt)</source>
        <translation>Текст (*.txt)</translation>
    </message>
    <message>
        <source>Сторінка HTML (*.html)</source>
        <translation>Сторінка HTML (*.html)</translation>
    </message>
    <message>
        <source>Документ ODT (*.odt)</source>
        <translation>Документ ODT (*.odt)</translation>
    </message>
    <message>
        <source>Таблиця CSV (*.csv)</source>
        <translation>Таблиця CSV (*.csv)</translation>
    </message>
    <message>
        <source>Експорт звіту</source>
        <translation>Експорт звіту</translation>
    </message>
    <message>
        <source>Файл «%1» не вдалося записати.</source>
        <translation>Файл «%1» не вдалося записати.</translation>
    </message>
    <message>
        <source>Параметри сторінки…</source>
        <translation>Параметри сторінки…</translation>
    </message>
    <message>
        <source>Змінити шаблон</source>
        <translation>Змінити шаблон</translation>
    </message>
    <message>
        <source>Сторінки</source>
        <translation>Сторінки</translation>
    </message>
    <message>
        <source>Структура</source>
        <translation>Структура</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Параметри сторінки</source>
        <translation>Параметри сторінки</translation>
    </message>
    <message>
        <source>Папір:</source>
        <translation>Папір:</translation>
    </message>
    <message>
        <source>Книжкова</source>
        <translation>Книжкова</translation>
    </message>
    <message>
        <source>Альбомна</source>
        <translation>Альбомна</translation>
    </message>
    <message>
        <source>Орієнтація:</source>
        <translation>Орієнтація:</translation>
    </message>
    <message>
        <source>Поле ліворуч, мм:</source>
        <translation>Поле ліворуч, мм:</translation>
    </message>
    <message>
        <source>Поле згори, мм:</source>
        <translation>Поле згори, мм:</translation>
    </message>
    <message>
        <source>Поле праворуч, мм:</source>
        <translation>Поле праворуч, мм:</translation>
    </message>
    <message>
        <source>Поле знизу, мм:</source>
        <translation>Поле знизу, мм:</translation>
    </message>
    <message>
        <source>Відкрити…</source>
        <translation>Відкрити…</translation>
    </message>
    <message>
        <source>Зберегти…</source>
        <translation>Зберегти…</translation>
    </message>
    <message>
        <source>Зберегти підготовлений звіт</source>
        <translation>Зберегти підготовлений звіт</translation>
    </message>
    <message>
        <source>Відкрити підготовлений звіт</source>
        <translation>Відкрити підготовлений звіт</translation>
    </message>
</context>
<context>
    <name>ReportTemplate</name>
    <message>
        <source>значення «%1» атрибута %2 не є числом</source>
        <translation>значення «%1» атрибута %2 не є числом</translation>
    </message>
    <message>
        <source>атрибут %1 має бути 1 або 0, а не «%2»</source>
        <translation>атрибут %1 має бути 1 або 0, а не «%2»</translation>
    </message>
    <message>
        <source>невідоме вирівнювання «%1» (left, right, center, justify)</source>
        <translation>невідоме вирівнювання «%1» (left, right, center, justify)</translation>
    </message>
    <message>
        <source>текст «%1» поза елементом</source>
        <translation>текст «%1» поза елементом</translation>
    </message>
    <message>
        <source>невідомий елемент &lt;%1&gt; у &lt;%2&gt;</source>
        <translation>невідомий елемент &lt;%1&gt; у &lt;%2&gt;</translation>
    </message>
    <message>
        <source>у смузі може бути лише один &lt;html&gt;</source>
        <translation>у смузі може бути лише один &lt;html&gt;</translation>
    </message>
    <message>
        <source>span має бути не менше 1</source>
        <translation>span має бути не менше 1</translation>
    </message>
    <message>
        <source>у &lt;%1&gt; мають бути додатні w і h</source>
        <translation>у &lt;%1&gt; мають бути додатні w і h</translation>
    </message>
    <message>
        <source>невідомий вид штрих-коду «%1» (code128, ean13, qr)</source>
        <translation>невідомий вид штрих-коду «%1» (code128, ean13, qr)</translation>
    </message>
    <message>
        <source>у &lt;image&gt; немає src</source>
        <translation>у &lt;image&gt; немає src</translation>
    </message>
    <message>
        <source>у &lt;data&gt; не вказано dataset</source>
        <translation>у &lt;data&gt; не вказано dataset</translation>
    </message>
    <message>
        <source>ширина колонки «%1» не є додатним числом або *</source>
        <translation>ширина колонки «%1» не є додатним числом або *</translation>
    </message>
    <message>
        <source>невідома область підсумку «%1» (band, group, page, report)</source>
        <translation>невідома область підсумку «%1» (band, group, page, report)</translation>
    </message>
    <message>
        <source>ім&apos;я підсумку «%1» не є ідентифікатором</source>
        <translation>ім&apos;я підсумку «%1» не є ідентифікатором</translation>
    </message>
    <message>
        <source>у підсумку %1 немає expr</source>
        <translation>у підсумку %1 немає expr</translation>
    </message>
    <message>
        <source>у &lt;group&gt; не вказано key</source>
        <translation>у &lt;group&gt; не вказано key</translation>
    </message>
    <message>
        <source>файл порожній або не є шаблоном звіту</source>
        <translation>файл порожній або не є шаблоном звіту</translation>
    </message>
    <message>
        <source>шаблон має починатися з &lt;report&gt;, а не &lt;%1&gt;</source>
        <translation>шаблон має починатися з &lt;report&gt;, а не &lt;%1&gt;</translation>
    </message>
    <message>
        <source>невідомий формат паперу «%1» (A3, A4, A5, Letter)</source>
        <translation>невідомий формат паперу «%1» (A3, A4, A5, Letter)</translation>
    </message>
    <message>
        <source>орієнтація має бути portrait або landscape</source>
        <translation>орієнтація має бути portrait або landscape</translation>
    </message>
    <message>
        <source>поля сторінки «%1» мають бути числами в мм</source>
        <translation>поля сторінки «%1» мають бути числами в мм</translation>
    </message>
    <message>
        <source>поля сторінки: одне число або чотири (ліве, верхнє, праве, нижнє)</source>
        <translation>поля сторінки: одне число або чотири (ліве, верхнє, праве, нижнє)</translation>
    </message>
    <message>
        <source>кількість копій має бути від 1 до 99</source>
        <translation>кількість копій має бути від 1 до 99</translation>
    </message>
    <message>
        <source>розмір шрифту має бути додатним</source>
        <translation>розмір шрифту має бути додатним</translation>
    </message>
    <message>
        <source>timeLimit має бути не менше 1 секунди</source>
        <translation>timeLimit має бути не менше 1 секунди</translation>
    </message>
    <message>
        <source>після &lt;/report&gt; є ще елементи</source>
        <translation>після &lt;/report&gt; є ще елементи</translation>
    </message>
    <message>
        <source>поля сторінки не залишають місця для звіту</source>
        <translation>поля сторінки не залишають місця для звіту</translation>
    </message>
    <message>
        <source>поле «%1» не закрито дужкою ]</source>
        <translation>поле «%1» не закрито дужкою ]</translation>
    </message>
    <message>
        <source>порожнє поле []</source>
        <translation>порожнє поле []</translation>
    </message>
    <message>
        <source>файл завеликий для шаблону</source>
        <translation>файл завеликий для шаблону</translation>
    </message>
    <message>
        <source>файл не є правильним XML (рядок %1)</source>
        <translation>файл не є правильним XML (рядок %1)</translation>
    </message>
    <message>
        <source>файл не вдалося прочитати: немає доступу до нього</source>
        <translation>файл не вдалося прочитати: немає доступу до нього</translation>
    </message>
    <message>
        <source>&lt;script&gt; з src не може мати власного тексту</source>
        <translation>&lt;script&gt; з src не може мати власного тексту</translation>
    </message>
    <message>
        <source>підключений сценарій «%1» має бути файлом поруч із шаблоном (ім&apos;я без «..» і без повного шляху)</source>
        <translation>підключений сценарій «%1» має бути файлом поруч із шаблоном (ім&apos;я без «..» і без повного шляху)</translation>
    </message>
    <message>
        <source>не знайдено сценарій «%1», який підключає шаблон: його немає ні поруч із шаблоном, ні в папці шаблонів програми</source>
        <translation>не знайдено сценарій «%1», який підключає шаблон: його немає ні поруч із шаблоном, ні в папці шаблонів програми</translation>
    </message>
    <message>
        <source>шаблон не може підключати сам себе (&lt;script src=&quot;%1&quot;&gt;)</source>
        <translation>шаблон не може підключати сам себе (&lt;script src=&quot;%1&quot;&gt;)</translation>
    </message>
    <message>
        <source>сценарій «%1» уже підключено вище</source>
        <translation>сценарій «%1» уже підключено вище</translation>
    </message>
    <message>
        <source>сценарій «%1»: %2</source>
        <translation>сценарій «%1»: %2</translation>
    </message>
    <message>
        <source>сценарій «%1» завеликий</source>
        <translation>сценарій «%1» завеликий</translation>
    </message>
    <message>
        <source>сценарій «%1» не вдалося прочитати: немає доступу до нього</source>
        <translation>сценарій «%1» не вдалося прочитати: немає доступу до нього</translation>
    </message>
</context>
<context>
    <name>ScoreEditing</name>
    <message>
        <source>Объект с кадастровым номером </source>
        <translation>Об&apos;єкт з кадастровим номером </translation>
    </message>
    <message>
        <source> найден в базе (</source>
        <translation> знайдено в базі (</translation>
    </message>
    <message>
        <source>), добавить/изменить данную запись ?</source>
        <translation>), додати/змінити цей запис ?</translation>
    </message>
</context>
<context>
    <name>ScoreTexts</name>
    <message>
        <source>Сервер бази даних не виконав операцію, нічого з неї не записано. Введені дані залишилися у вікні; спробуйте ще раз або зверніться до адміністратора.</source>
        <translation>Сервер бази даних не виконав операцію, нічого з неї не записано. Введені дані залишилися у вікні; спробуйте ще раз або зверніться до адміністратора.</translation>
    </message>
    <message>
        <source>Створення нового рахунку та угоди на виконання послуг</source>
        <translation>Створення нового рахунку та угоди на виконання послуг</translation>
    </message>
    <message>
        <source>Зміна існуючого рахунку та угоди на виконання послуг</source>
        <translation>Зміна існуючого рахунку та угоди на виконання послуг</translation>
    </message>
    <message>
        <source>Не обрано структурний підрозділ !</source>
        <translation>Не обрано структурний підрозділ !</translation>
    </message>
    <message>
        <source>Перед тим, як зберегти необхідно заповнити поле &quot;Адміністратор&quot;, &quot;Реєстратор&quot;, &quot;Структурний підрозділ&quot; та &quot;Замовник&quot; !</source>
        <translation>Перед тим, як зберегти необхідно заповнити поле &quot;Адміністратор&quot;, &quot;Реєстратор&quot;, &quot;Структурний підрозділ&quot; та &quot;Замовник&quot; !</translation>
    </message>
    <message>
        <source>Створення нової послуги</source>
        <translation>Створення нової послуги</translation>
    </message>
    <message>
        <source>Зміна існуючої послуги</source>
        <translation>Зміна існуючої послуги</translation>
    </message>
    <message>
        <source>Обрана послуга не співпадає з значенням &quot;Сплата ПДВ&quot; або &quot;Послуги надаються&quot; !</source>
        <translation>Обрана послуга не збігається зі значенням &quot;Сплата ПДВ&quot; або &quot;Послуги надаються&quot; !</translation>
    </message>
    <message>
        <source>Перед тим, як зберегти необхідно заповнити поле &quot;Послуга&quot; та &quot;Кількість&quot; !</source>
        <translation>Перед тим, як зберегти необхідно заповнити поле &quot;Послуга&quot; та &quot;Кількість&quot; !</translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте перерахувати послуги без ПДВ ?</source>
        <translation>Ви впевнені, що бажаєте перерахувати послуги без ПДВ ?</translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте перерахувати послуги з ПДВ ?</source>
        <translation>Ви впевнені, що бажаєте перерахувати послуги з ПДВ ?</translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте видалити послугу - </source>
        <translation>Ви впевнені, що бажаєте видалити послугу - </translation>
    </message>
    <message>
        <source>Створення нового об`єкту</source>
        <translation>Створення нового об&apos;єкта</translation>
    </message>
    <message>
        <source>Зміна існуючого об`єкту</source>
        <translation>Зміна існуючого об&apos;єкта</translation>
    </message>
    <message>
        <source>Перед тим, як зберегти необхідно заповнити поле &quot;Власник (користувач)&quot; та &quot;Адреса земельної ділянки&quot; !</source>
        <translation>Перед тим, як зберегти необхідно заповнити поле &quot;Власник (користувач)&quot; та &quot;Адреса земельної ділянки&quot; !</translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте видалити об`єкт, який знаходиться за адресою - </source>
        <translation>Ви впевнені, що бажаєте видалити об&apos;єкт, який знаходиться за адресою - </translation>
    </message>
    <message>
        <source>Земельні ділянки та суб&apos;єкти права</source>
        <translation>Земельні ділянки та суб&apos;єкти права</translation>
    </message>
    <message>
        <source>Пошук земельної ділянки та суб&apos;єкту права</source>
        <translation>Пошук земельної ділянки та суб&apos;єкту права</translation>
    </message>
    <message>
        <source>Найти земельный участок</source>
        <translation>Знайти земельну ділянку</translation>
    </message>
    <message>
        <source>Кадастровый номер </source>
        <translation>Кадастровий номер </translation>
    </message>
    <message>
        <source> не найден в базе !</source>
        <translation> не знайдено в базі !</translation>
    </message>
    <message>
        <source>Адрес участка </source>
        <translation>Адресу ділянки </translation>
    </message>
</context>
<context>
    <name>SeekScore</name>
    <message>
        <source>Пошук не виконано: сервер бази даних не виконав запит. Спробуйте ще раз або зверніться до адміністратора.</source>
        <translation>Пошук не виконано: сервер бази даних не виконав запит. Спробуйте ще раз або зверніться до адміністратора.</translation>
    </message>
    <message>
        <source>Рахунок №</source>
        <translation>Рахунок №</translation>
    </message>
    <message>
        <source>Договір №</source>
        <translation>Договір №</translation>
    </message>
    <message>
        <source>Акт №</source>
        <translation>Акт №</translation>
    </message>
    <message>
        <source>Замовник</source>
        <translation>Замовник</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Угода №</source>
        <translation>Угода №</translation>
    </message>
    <message>
        <source>Сума дог.</source>
        <translation>Сума дог.</translation>
    </message>
    <message>
        <source>Сума опл.</source>
        <translation>Сума опл.</translation>
    </message>
    <message>
        <source>Знайти рахунок/штрих-код</source>
        <translation>Знайти рахунок/штрих-код</translation>
    </message>
    <message>
        <source>Знайти замовника</source>
        <translation>Знайти замовника</translation>
    </message>
    <message>
        <source>Знайти номер</source>
        <translation>Знайти номер</translation>
    </message>
    <message>
        <source>Знайти платника</source>
        <translation>Знайти платника</translation>
    </message>
    <message>
        <source>Штрих-код </source>
        <translation>Штрих-код </translation>
    </message>
    <message>
        <source> - не знайдено !</source>
        <translation> - не знайдено !</translation>
    </message>
    <message>
        <source>Рахунок номер </source>
        <translation>Рахунок номер </translation>
    </message>
    <message>
        <source>Платник </source>
        <translation>Платник </translation>
    </message>
</context>
<context>
    <name>SeekWindows</name>
    <message>
        <source>Пошук фізичної особи</source>
        <translation>Пошук фізичної особи</translation>
    </message>
    <message>
        <source>&amp;Знайти</source>
        <translation>&amp;Знайти</translation>
    </message>
    <message>
        <source>&amp;Продовжити пошук</source>
        <translation>&amp;Продовжити пошук</translation>
    </message>
    <message>
        <source>&amp;Відмінити</source>
        <translation>&amp;Відмінити</translation>
    </message>
    <message>
        <source>Пошук юридичної особи</source>
        <translation>Пошук юридичної особи</translation>
    </message>
    <message>
        <source>Знайти</source>
        <translation>Знайти</translation>
    </message>
    <message>
        <source>Продовжити пошук</source>
        <translation>Продовжити пошук</translation>
    </message>
    <message>
        <source>Відмінити</source>
        <translation>Відмінити</translation>
    </message>
</context>
<context>
    <name>SelectionWindows</name>
    <message>
        <source>Замовник</source>
        <translation>Замовник</translation>
    </message>
    <message>
        <source>Дата рахунку</source>
        <translation>Дата рахунку</translation>
    </message>
    <message>
        <source>Дата угоди</source>
        <translation>Дата угоди</translation>
    </message>
    <message>
        <source>Дата акту</source>
        <translation>Дата акту</translation>
    </message>
    <message>
        <source>Дата оплати</source>
        <translation>Дата оплати</translation>
    </message>
    <message>
        <source>Дата здачі робіт</source>
        <translation>Дата здачі робіт</translation>
    </message>
    <message>
        <source>Сума рахунку</source>
        <translation>Сума рахунку</translation>
    </message>
    <message>
        <source>Кадастровый номер</source>
        <translation>Кадастровий номер</translation>
    </message>
    <message>
        <source>Суб&apos;ект права</source>
        <translation>Суб&apos;єкт права</translation>
    </message>
    <message>
        <source>Адреса</source>
        <translation>Адреса</translation>
    </message>
    <message>
        <source>Площа, кв.м.</source>
        <translation>Площа, кв.м.</translation>
    </message>
    <message>
        <source>Не вдалося прочитати перелік для поля &quot;%1&quot;.</source>
        <translation>Не вдалося прочитати перелік для поля &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Не вдалося скласти реєстр податкових накладних за %1 – %2.</source>
        <translation>Не вдалося скласти реєстр податкових накладних за %1 – %2.</translation>
    </message>
    <message>
        <source>Перелік об&apos;єктів записано у файл &quot;%1&quot;: ділянок %2.</source>
        <translation>Перелік об&apos;єктів записано у файл &quot;%1&quot;: ділянок %2.</translation>
    </message>
</context>
<context>
    <name>Server</name>
    <message>
        <source>Не вдалося увійти на сервер %2: невірне ім&apos;я користувача «%1» або пароль.</source>
        <translation>Не вдалося увійти на сервер %2: невірне ім&apos;я користувача «%1» або пароль.</translation>
    </message>
    <message>
        <source>На сервері %1 немає бази даних «%2».</source>
        <translation>На сервері %1 немає бази даних «%2».</translation>
    </message>
    <message>
        <source>Користувачеві «%1» не дозволено з&apos;єднуватися з базою даних «%2».</source>
        <translation>Користувачеві «%1» не дозволено з&apos;єднуватися з базою даних «%2».</translation>
    </message>
    <message>
        <source>Сервер %1 не відповідає. Перевірте назву сервера в параметрах і чи він запущений.</source>
        <translation>Сервер %1 не відповідає. Перевірте назву сервера в параметрах і чи він запущений.</translation>
    </message>
    <message>
        <source>Не вдалося увійти: невірне ім&apos;я користувача «%1» або пароль.</source>
        <translation>Не вдалося увійти: невірне ім&apos;я користувача «%1» або пароль.</translation>
    </message>
    <message>
        <source>Зв&apos;язок із сервером бази даних було перервано (сервер перезапущено або мережа недоступна). Операцію не виконано, нічого з неї не збережено. З&apos;єднання відновлено: повторіть операцію.</source>
        <translation>Зв&apos;язок із сервером бази даних було перервано (сервер перезапущено або мережа недоступна). Операцію не виконано, нічого з неї не збережено. З&apos;єднання відновлено: повторіть операцію.</translation>
    </message>
    <message>
        <source>Зв&apos;язок із сервером бази даних перервано, і сервер поки не відповідає. Операцію не виконано, нічого з неї не збережено. Повторіть її трохи згодом.</source>
        <translation>Зв&apos;язок із сервером бази даних перервано, і сервер поки не відповідає. Операцію не виконано, нічого з неї не збережено. Повторіть її трохи згодом.</translation>
    </message>
    <message>
        <source>Поле %1 має бути заповнене: запис не збережено.</source>
        <translation>Поле %1 має бути заповнене: запис не збережено.</translation>
    </message>
    <message>
        <source>Поле %1 таблиці %2 має бути заповнене: запис не збережено.</source>
        <translation>Поле %1 таблиці %2 має бути заповнене: запис не збережено.</translation>
    </message>
    <message>
        <source>Запис пов&apos;язаний з іншими записами бази даних, тож дію не виконано: спершу змініть або видаліть пов&apos;язані записи.</source>
        <translation>Запис пов&apos;язаний з іншими записами бази даних, тож дію не виконано: спершу змініть або видаліть пов&apos;язані записи.</translation>
    </message>
    <message>
        <source>Ці дані саме змінює інше робоче місце. Дію не виконано; повторіть її за мить.</source>
        <translation>Ці дані саме змінює інше робоче місце. Дію не виконано; повторіть її за мить.</translation>
    </message>
    <message>
        <source>Значення не відповідає правилу бази даних %1: запис не збережено.</source>
        <translation>Значення не відповідає правилу бази даних %1: запис не збережено.</translation>
    </message>
    <message>
        <source>Текст довший, ніж уміщує поле бази даних: запис не збережено.</source>
        <translation>Текст довший, ніж уміщує поле бази даних: запис не збережено.</translation>
    </message>
    <message>
        <source>Текст довший за %1 знаків, які вміщує поле бази даних: запис не збережено.</source>
        <translation>Текст довший за %1 знаків, які вміщує поле бази даних: запис не збережено.</translation>
    </message>
    <message>
        <source>Число завелике для поля бази даних: запис не збережено.</source>
        <translation>Число завелике для поля бази даних: запис не збережено.</translation>
    </message>
    <message>
        <source>Дата не є правильною: запис не збережено.</source>
        <translation>Дата не є правильною: запис не збережено.</translation>
    </message>
    <message>
        <source>Вам не надано прав на цю дію з базою даних.</source>
        <translation>Вам не надано прав на цю дію з базою даних.</translation>
    </message>
    <message>
        <source>Вам не надано прав на цю дію з таблицею %1.</source>
        <translation>Вам не надано прав на цю дію з таблицею %1.</translation>
    </message>
    <message>
        <source>Запит до бази даних перервано: він тривав задовго.</source>
        <translation>Запит до бази даних перервано: він тривав задовго.</translation>
    </message>
    <message>
        <source>На диску сервера бази даних не лишилося місця: дані не збережено.</source>
        <translation>На диску сервера бази даних не лишилося місця: дані не збережено.</translation>
    </message>
    <message>
        <source>Серверу бази даних забракло ресурсів: дію не виконано. Повторіть її згодом.</source>
        <translation>Серверу бази даних забракло ресурсів: дію не виконано. Повторіть її згодом.</translation>
    </message>
    <message>
        <source>Файл бази даних відкрито лише для читання: дані не збережено.</source>
        <translation>Файл бази даних відкрито лише для читання: дані не збережено.</translation>
    </message>
    <message>
        <source>Файл бази даних не вдалося прочитати або записати: дію не виконано.</source>
        <translation>Файл бази даних не вдалося прочитати або записати: дію не виконано.</translation>
    </message>
    <message>
        <source>Файл бази даних пошкоджено: дію не виконано. Відновіть його з резервної копії.</source>
        <translation>Файл бази даних пошкоджено: дію не виконано. Відновіть його з резервної копії.</translation>
    </message>
    <message>
        <source>Диск із файлом бази даних заповнено: дані не збережено.</source>
        <translation>Диск із файлом бази даних заповнено: дані не збережено.</translation>
    </message>
    <message>
        <source>Не вдалося встановити захищене з&apos;єднання (TLS) з сервером %1: сервер не приймає TLS, або його сертифікат не підписано вказаним файлом центру сертифікації, або ім&apos;я сервера не збігається з сертифікатом.</source>
        <translation>Не вдалося встановити захищене з&apos;єднання (TLS) з сервером %1: сервер не приймає TLS, або його сертифікат не підписано вказаним файлом центру сертифікації, або ім&apos;я сервера не збігається з сертифікатом.</translation>
    </message>
    <message>
        <source>Шлях до файлу сертифіката «%1» містить «;»: оберіть файл в іншій папці.</source>
        <translation>Шлях до файлу сертифіката «%1» містить «;»: оберіть файл в іншій папці.</translation>
    </message>
    <message>
        <source>Записи журналу змін не змінюються й не видаляються: дію не виконано.</source>
        <translation>Записи журналу змін не змінюються й не видаляються: дію не виконано.</translation>
    </message>
</context>
<context>
    <name>ServerCommands</name>
    <message>
        <source>Невідома команда.
</source>
        <translation>Невідома команда.
</translation>
    </message>
</context>
<context>
    <name>ServerSetup</name>
    <message>
        <source>Сервер не вказано: налаштувати можна сервер PostgreSQL, вказаний як ім&apos;я або адреса комп&apos;ютера (з портом через двокрапку).</source>
        <translation>Сервер не вказано: налаштувати можна сервер PostgreSQL, вказаний як ім&apos;я або адреса комп&apos;ютера (з портом через двокрапку).</translation>
    </message>
    <message>
        <source>Потрібні логін адміністратора сервера і логін власника бази даних.</source>
        <translation>Потрібні логін адміністратора сервера і логін власника бази даних.</translation>
    </message>
    <message>
        <source>Логіну власника %1 потрібен пароль.</source>
        <translation>Логіну власника %1 потрібен пароль.</translation>
    </message>
    <message>
        <source>З&apos;єднання з сервером %1</source>
        <translation>З&apos;єднання з сервером %1</translation>
    </message>
    <message>
        <source>Не вдалося з&apos;єднатися з сервером %1 як %2: сервер недоступний або ім&apos;я чи пароль адміністратора невірні.</source>
        <translation>Не вдалося з&apos;єднатися з сервером %1 як %2: сервер недоступний або ім&apos;я чи пароль адміністратора невірні.</translation>
    </message>
    <message>
        <source>перевірити права адміністратора %1</source>
        <translation>перевірити права адміністратора %1</translation>
    </message>
    <message>
        <source>Логін %1 не може створювати бази даних і ролі на сервері %2: потрібен адміністратор сервера.</source>
        <translation>Логін %1 не може створювати бази даних і ролі на сервері %2: потрібен адміністратор сервера.</translation>
    </message>
    <message>
        <source>створити базу даних %1</source>
        <translation>створити базу даних %1</translation>
    </message>
    <message>
        <source>Створення бази даних %1</source>
        <translation>Створення бази даних %1</translation>
    </message>
    <message>
        <source>ICU uk-UA</source>
        <translation>ICU uk-UA</translation>
    </message>
    <message>
        <source>uk_UA.UTF-8</source>
        <translation>uk_UA.UTF-8</translation>
    </message>
    <message>
        <source>порядок сервера</source>
        <translation>порядок сервера</translation>
    </message>
    <message>
        <source>Створено базу даних %1 (UTF-8, порядок літер: %2)</source>
        <translation>Створено базу даних %1 (UTF-8, порядок літер: %2)</translation>
    </message>
    <message>
        <source>створити ролі бази даних</source>
        <translation>створити ролі бази даних</translation>
    </message>
    <message>
        <source>Створено роль %1</source>
        <translation>Створено роль %1</translation>
    </message>
    <message>
        <source>створити логін %1</source>
        <translation>створити логін %1</translation>
    </message>
    <message>
        <source>Створення логіну %1</source>
        <translation>Створення логіну %1</translation>
    </message>
    <message>
        <source>Створено логін власника %1</source>
        <translation>Створено логін власника %1</translation>
    </message>
    <message>
        <source>Логіну %1 дозволено вхід і створення логінів</source>
        <translation>Логіну %1 дозволено вхід і створення логінів</translation>
    </message>
    <message>
        <source>Логін %1 додано до ролі %2</source>
        <translation>Логін %1 додано до ролі %2</translation>
    </message>
    <message>
        <source>передати базу даних %1 логіну %2</source>
        <translation>передати базу даних %1 логіну %2</translation>
    </message>
    <message>
        <source>Власник бази даних %1: %2</source>
        <translation>Власник бази даних %1: %2</translation>
    </message>
    <message>
        <source>закрити базу даних %1 для сторонніх</source>
        <translation>закрити базу даних %1 для сторонніх</translation>
    </message>
    <message>
        <source>До бази даних %1 з&apos;єднуються лише її користувачі</source>
        <translation>До бази даних %1 з&apos;єднуються лише її користувачі</translation>
    </message>
    <message>
        <source>Не вдалося %1 на сервері %2.</source>
        <translation>Не вдалося %1 на сервері %2.</translation>
    </message>
    <message>
        <source>Логін %1 не з&apos;єднався з базою даних %2 на сервері %3: цей логін уже був на сервері з іншим паролем. Вкажіть його пароль.</source>
        <translation>Логін %1 не з&apos;єднався з базою даних %2 на сервері %3: цей логін уже був на сервері з іншим паролем. Вкажіть його пароль.</translation>
    </message>
    <message>
        <source>Створення структури бази даних %1</source>
        <translation>Створення структури бази даних %1</translation>
    </message>
    <message>
        <source>Створено таблиці програми в базі даних %1</source>
        <translation>Створено таблиці програми в базі даних %1</translation>
    </message>
    <message>
        <source>Логін %1 внесено до користувачів програми як адміністратора</source>
        <translation>Логін %1 внесено до користувачів програми як адміністратора</translation>
    </message>
    <message>
        <source>Не вдалося створити структуру бази даних %1 на сервері %2 від імені %3. Перевірте, що папка Sql програми на місці, і запустіть налаштування ще раз.</source>
        <translation>Не вдалося створити структуру бази даних %1 на сервері %2 від імені %3. Перевірте, що папка Sql програми на місці, і запустіть налаштування ще раз.</translation>
    </message>
    <message>
        <source>Нічого не змінено: сервер %1 уже налаштовано (база даних %2, логін %3).</source>
        <translation>Нічого не змінено: сервер %1 уже налаштовано (база даних %2, логін %3).</translation>
    </message>
    <message>
        <source>Сервер %1 налаштовано:
</source>
        <translation>Сервер %1 налаштовано:
</translation>
    </message>
    <message>
        <source>перевірити власника бази даних %1</source>
        <translation>перевірити власника бази даних %1</translation>
    </message>
    <message>
        <source>створило б логін %1</source>
        <translation>створило б логін %1</translation>
    </message>
    <message>
        <source>передало б базу даних %1 від %2 логіну %3</source>
        <translation>передало б базу даних %1 від %2 логіну %3</translation>
    </message>
    <message>
        <source>База даних %1 на сервері %2 уже налаштована, її власник — %3. Налаштування з власником %4 %5. Нічого не змінено. Запустіть налаштування з власником %3, а нового адміністратора програми додайте в її вікні користувачів.</source>
        <translation>База даних %1 на сервері %2 уже налаштована, її власник — %3. Налаштування з власником %4 %5. Нічого не змінено. Запустіть налаштування з власником %3, а нового адміністратора програми додайте в її вікні користувачів.</translation>
    </message>
    <message>
        <source>Права груп користувачів у базі даних %1 виправлено за їхніми правилами</source>
        <translation>Права груп користувачів у базі даних %1 виправлено за їхніми правилами</translation>
    </message>
    <message>
        <source>видалити ролі груп баз даних, яких немає</source>
        <translation>видалити ролі груп баз даних, яких немає</translation>
    </message>
    <message>
        <source>Видалено роль групи %1: бази даних %2 на сервері немає</source>
        <translation>Видалено роль групи %1: бази даних %2 на сервері немає</translation>
    </message>
    <message>
        <source>Роль групи %1 не видалено: бази даних %2 немає, але роль ще має права в іншій базі даних сервера</source>
        <translation>Роль групи %1 не видалено: бази даних %2 немає, але роль ще має права в іншій базі даних сервера</translation>
    </message>
    <message>
        <source>Сервер не вказано: видалити можна базу даних сервера PostgreSQL, вказаного як ім&apos;я або адреса комп&apos;ютера (з портом через двокрапку).</source>
        <translation>Сервер не вказано: видалити можна базу даних сервера PostgreSQL, вказаного як ім&apos;я або адреса комп&apos;ютера (з портом через двокрапку).</translation>
    </message>
    <message>
        <source>Потрібні логін адміністратора сервера і назва бази даних.</source>
        <translation>Потрібні логін адміністратора сервера і назва бази даних.</translation>
    </message>
    <message>
        <source>База даних %1 належить самому серверу: її не видаляють.</source>
        <translation>База даних %1 належить самому серверу: її не видаляють.</translation>
    </message>
    <message>
        <source>видалити базу даних %1</source>
        <translation>видалити базу даних %1</translation>
    </message>
    <message>
        <source>Базу даних %1 не видалено: з нею зараз з&apos;єднано робочих місць: %2. Закрийте на них програму й повторіть. Нічого не змінено.</source>
        <translation>Базу даних %1 не видалено: з нею зараз з&apos;єднано робочих місць: %2. Закрийте на них програму й повторіть. Нічого не змінено.</translation>
    </message>
    <message>
        <source>Видалення бази даних %1</source>
        <translation>Видалення бази даних %1</translation>
    </message>
    <message>
        <source>Видалено базу даних %1</source>
        <translation>Видалено базу даних %1</translation>
    </message>
    <message>
        <source>видалити ролі груп бази даних %1</source>
        <translation>видалити ролі груп бази даних %1</translation>
    </message>
</context>
<context>
    <name>ServerTools</name>
    <message>
        <source>Резервна копія бази даних</source>
        <translation>Резервна копія бази даних</translation>
    </message>
    <message>
        <source>Резервну копію не зроблено: її скасовано.</source>
        <translation>Резервну копію не зроблено: її скасовано.</translation>
    </message>
    <message>
        <source>Резервну копію бази даних збережено й перевірено:
%1</source>
        <translation>Резервну копію бази даних збережено й перевірено:
%1</translation>
    </message>
    <message>
        <source>Відновлення з резервної копії</source>
        <translation>Відновлення з резервної копії</translation>
    </message>
    <message>
        <source>Базу даних не відновлено. </source>
        <translation>Базу даних не відновлено. </translation>
    </message>
    <message>
        <source>файлі %1</source>
        <translation>файлі %1</translation>
    </message>
    <message>
        <source>базі даних %1 на сервері %2</source>
        <translation>базі даних %1 на сервері %2</translation>
    </message>
    <message>
        <source>Замінити всі дані в %1 даними резервної копії %2?
Усе, що збережено після цієї копії, буде втрачено на всіх робочих станціях.</source>
        <translation>Замінити всі дані в %1 даними резервної копії %2?
Усе, що збережено після цієї копії, буде втрачено на всіх робочих станціях.</translation>
    </message>
    <message>
        <source>Відновлення скасовано; базу даних не змінено.</source>
        <translation>Відновлення скасовано; базу даних не змінено.</translation>
    </message>
    <message>
        <source>Базу даних відновлено з резервної копії %1.
Програма закриється; запустіть її знову.</source>
        <translation>Базу даних відновлено з резервної копії %1.
Програма закриється; запустіть її знову.</translation>
    </message>
    <message>
        <source>Автоматичну резервну копію не зроблено. </source>
        <translation>Автоматичну резервну копію не зроблено. </translation>
    </message>
    <message>
        <source>
У цієї копії немає контрольної суми (її зроблено старішою версією програми або не нею): перевірено лише цілісність файлу.</source>
        <translation>
У цієї копії немає контрольної суми (її зроблено старішою версією програми або не нею): перевірено лише цілісність файлу.</translation>
    </message>
    <message>
        <source>Замінити всі дані в базі даних %1 на сервері %2 даними копії pg_dump %3?
Усе, що збережено після цієї копії, буде втрачено на всіх робочих станціях.</source>
        <translation>Замінити всі дані в базі даних %1 на сервері %2 даними копії pg_dump %3?
Усе, що збережено після цієї копії, буде втрачено на всіх робочих станціях.</translation>
    </message>
    <message>
        <source>Базу даних відновлено з копії pg_dump %1.</source>
        <translation>Базу даних відновлено з копії pg_dump %1.</translation>
    </message>
    <message>
        <source>Копії pg_dump (*.dump)</source>
        <translation>Копії pg_dump (*.dump)</translation>
    </message>
</context>
<context>
    <name>SheetGrid</name>
    <message>
        <source>Поле</source>
        <translation>Поле</translation>
    </message>
</context>
<context>
    <name>SheetReaders</name>
    <message>
        <source>посилання на клітинку поза аркушем</source>
        <translation>посилання на клітинку поза аркушем</translation>
    </message>
    <message>
        <source>більше %1 рядків</source>
        <translation>більше %1 рядків</translation>
    </message>
    <message>
        <source>більше %1 стовпців</source>
        <translation>більше %1 стовпців</translation>
    </message>
    <message>
        <source>більше %1 заповнених клітинок</source>
        <translation>більше %1 заповнених клітинок</translation>
    </message>
    <message>
        <source>XML вкладено глибше %1 рівнів</source>
        <translation>XML вкладено глибше %1 рівнів</translation>
    </message>
    <message>
        <source>XML з визначенням типу документа</source>
        <translation>XML з визначенням типу документа</translation>
    </message>
    <message>
        <source>текст клітинки довший 32767 знаків</source>
        <translation>текст клітинки довший 32767 знаків</translation>
    </message>
    <message>
        <source>архів не прочитано</source>
        <translation>архів не прочитано</translation>
    </message>
    <message>
        <source>це не zip-архів або архів пошкоджено</source>
        <translation>це не zip-архів або архів пошкоджено</translation>
    </message>
    <message>
        <source>архів містить забагато файлів</source>
        <translation>архів містить забагато файлів</translation>
    </message>
    <message>
        <source>файл %1 в архіві не розпаковано</source>
        <translation>файл %1 в архіві не розпаковано</translation>
    </message>
    <message>
        <source>файл %1 в архіві пошкоджено</source>
        <translation>файл %1 в архіві пошкоджено</translation>
    </message>
    <message>
        <source>файл %1 в архіві розпаковується більше ніж у %2 МБ</source>
        <translation>файл %1 в архіві розпаковується більше ніж у %2 МБ</translation>
    </message>
    <message>
        <source>забагато рядків тексту</source>
        <translation>забагато рядків тексту</translation>
    </message>
    <message>
        <source>забагато стилів</source>
        <translation>забагато стилів</translation>
    </message>
    <message>
        <source>більше %1 МБ</source>
        <translation>більше %1 МБ</translation>
    </message>
    <message>
        <source>це не текстовий файл</source>
        <translation>це не текстовий файл</translation>
    </message>
    <message>
        <source>лапки, відкриті в рядку %1, не закрито</source>
        <translation>лапки, відкриті в рядку %1, не закрито</translation>
    </message>
    <message>
        <source>у книзі немає аркуша</source>
        <translation>у книзі немає аркуша</translation>
    </message>
    <message>
        <source>неправильний номер рядка &quot;%1&quot;</source>
        <translation>неправильний номер рядка &quot;%1&quot;</translation>
    </message>
    <message>
        <source>неправильне посилання на клітинку &quot;%1&quot;</source>
        <translation>неправильне посилання на клітинку &quot;%1&quot;</translation>
    </message>
    <message>
        <source>посилання на неіснуючий рядок тексту %1</source>
        <translation>посилання на неіснуючий рядок тексту %1</translation>
    </message>
    <message>
        <source>в архіві немає content.xml</source>
        <translation>в архіві немає content.xml</translation>
    </message>
    <message>
        <source>у документі немає таблиці</source>
        <translation>у документі немає таблиці</translation>
    </message>
    <message>
        <source>книгу захищено паролем</source>
        <translation>книгу захищено паролем</translation>
    </message>
    <message>
        <source>це не книга Excel 97-2003 або її пошкоджено</source>
        <translation>це не книга Excel 97-2003 або її пошкоджено</translation>
    </message>
    <message>
        <source>аркуш не прочитано</source>
        <translation>аркуш не прочитано</translation>
    </message>
    <message>
        <source>розміри аркуша не прочитано</source>
        <translation>розміри аркуша не прочитано</translation>
    </message>
    <message>
        <source>клітинку %1:%2 не прочитано</source>
        <translation>клітинку %1:%2 не прочитано</translation>
    </message>
    <message>
        <source>Не вдалося відкрити файл %1.</source>
        <translation>Не вдалося відкрити файл %1.</translation>
    </message>
    <message>
        <source>Файл %1 завеликий для імпорту: більше %2 МБ.</source>
        <translation>Файл %1 завеликий для імпорту: більше %2 МБ.</translation>
    </message>
    <message>
        <source>Файл %1 не є таблицею Excel (.xlsx, .xls), OpenDocument (.ods) чи текстом CSV.</source>
        <translation>Файл %1 не є таблицею Excel (.xlsx, .xls), OpenDocument (.ods) чи текстом CSV.</translation>
    </message>
    <message>
        <source>Файл %1 не прочитано: %2.</source>
        <translation>Файл %1 не прочитано: %2.</translation>
    </message>
    <message>
        <source>XML пошкоджено (рядок %1)</source>
        <translation>XML пошкоджено (рядок %1)</translation>
    </message>
</context>
<context>
    <name>Snapshot</name>
    <message>
        <source>Не вдалося почати читання бази даних.</source>
        <translation>Не вдалося почати читання бази даних.</translation>
    </message>
</context>
<context>
    <name>SqlHelpers</name>
    <message>
        <source>Не можливо виконати SQL запрос:
</source>
        <translation>Неможливо виконати SQL-запит:
</translation>
    </message>
</context>
<context>
    <name>SqliteServer</name>
    <message>
        <source>Файл %1 належить іншій програмі, це не база даних «Облік фінансового забезпечення». Програма не відкрила його і нічого в ньому не змінила; перенесіть цей файл з робочої папки або вкажіть іншу робочу папку.</source>
        <translation>Файл %1 належить іншій програмі, це не база даних «Облік фінансового забезпечення». Програма не відкрила його і нічого в ньому не змінила; перенесіть цей файл з робочої папки або вкажіть іншу робочу папку.</translation>
    </message>
    <message>
        <source>Файл %1 не є базою даних: це не файл SQLite або він пошкоджений. Програма не відкрила його і нічого в ньому не змінила; перенесіть цей файл з робочої папки або вкажіть іншу робочу папку.</source>
        <translation>Файл %1 не є базою даних: це не файл SQLite або він пошкоджений. Програма не відкрила його і нічого в ньому не змінила; перенесіть цей файл з робочої папки або вкажіть іншу робочу папку.</translation>
    </message>
    <message>
        <source>Файл бази даних %1 не вдалося прочитати: це папка або до файлу немає доступу. Програма нічого в ньому не змінила.</source>
        <translation>Файл бази даних %1 не вдалося прочитати: це папка або до файлу немає доступу. Програма нічого в ньому не змінила.</translation>
    </message>
    <message>
        <source>Не вдалося відкрити файл бази даних %1.</source>
        <translation>Не вдалося відкрити файл бази даних %1.</translation>
    </message>
    <message>
        <source>Файл бази даних %1 обрізаний: він коротший, ніж записано в ньому самому (його не дописано до кінця або пошкоджено під час копіювання). Програма не відкрила його і нічого в ньому не змінила. Покладіть на його місце останню резервну копію з папки Backup поруч із ним (файл dax-ДАТА-ЧАС.db, перейменований на %2).</source>
        <translation>Файл бази даних %1 обрізаний: він коротший, ніж записано в ньому самому (його не дописано до кінця або пошкоджено під час копіювання). Програма не відкрила його і нічого в ньому не змінила. Покладіть на його місце останню резервну копію з папки Backup поруч із ним (файл dax-ДАТА-ЧАС.db, перейменований на %2).</translation>
    </message>
    <message>
        <source>У файл бази даних %1 не можна писати: у користувача немає права запису в цей файл або в його папку (програма пише поруч із файлом його журнал). Програма нічого в ньому не змінила; дайте право запису на файл і папку або зверніться до адміністратора.</source>
        <translation>У файл бази даних %1 не можна писати: у користувача немає права запису в цей файл або в його папку (програма пише поруч із файлом його журнал). Програма нічого в ньому не змінила; дайте право запису на файл і папку або зверніться до адміністратора.</translation>
    </message>
    <message>
        <source>Файл бази даних %1 не вдалося відкрити: немає доступу до нього, до його папки або до службових файлів поруч із ним (%2-wal, %2-shm). Перевірте права на папку або зверніться до адміністратора.</source>
        <translation>Файл бази даних %1 не вдалося відкрити: немає доступу до нього, до його папки або до службових файлів поруч із ним (%2-wal, %2-shm). Перевірте права на папку або зверніться до адміністратора.</translation>
    </message>
    <message>
        <source>Файл бази даних %1 пошкоджений: програма не змогла його прочитати і нічого в ньому не змінила. Покладіть на його місце останню резервну копію з папки Backup поруч із ним (файл dax-ДАТА-ЧАС.db, перейменований на %2).</source>
        <translation>Файл бази даних %1 пошкоджений: програма не змогла його прочитати і нічого в ньому не змінила. Покладіть на його місце останню резервну копію з папки Backup поруч із ним (файл dax-ДАТА-ЧАС.db, перейменований на %2).</translation>
    </message>
    <message>
        <source>На диску з файлом бази даних %1 немає місця. Звільніть місце і запустіть програму знову.</source>
        <translation>На диску з файлом бази даних %1 немає місця. Звільніть місце і запустіть програму знову.</translation>
    </message>
    <message>
        <source>Файл бази даних %1 не вдалося прочитати або записати: помилка диска або мережевої папки. Перевірте диск і запустіть програму знову.</source>
        <translation>Файл бази даних %1 не вдалося прочитати або записати: помилка диска або мережевої папки. Перевірте диск і запустіть програму знову.</translation>
    </message>
    <message>
        <source>Файлу бази даних %1 немає або він порожній: копіювати з нього нічого. Файл не змінено.</source>
        <translation>Файлу бази даних %1 немає або він порожній: копіювати з нього нічого. Файл не змінено.</translation>
    </message>
</context>
<context>
    <name>StatFormTexts</name>
    <message>
        <source>Вы впевнені, що бажаєте видалити запис - </source>
        <translation>Ви впевнені, що бажаєте видалити запис - </translation>
    </message>
    <message>
        <source>Розрахунок звіту</source>
        <translation>Розрахунок звіту</translation>
    </message>
    <message>
        <source>Розрахунок звіту перервано. Суми звіту залишилися такими, якими були до розрахунку.</source>
        <translation>Розрахунок звіту перервано. Суми звіту залишилися такими, якими були до розрахунку.</translation>
    </message>
    <message>
        <source>Розрахунок звіту не виконано: сервер бази даних відмовив. Суми звіту залишилися такими, якими були до розрахунку.</source>
        <translation>Розрахунок звіту не виконано: сервер бази даних відмовив. Суми звіту залишилися такими, якими були до розрахунку.</translation>
    </message>
    <message>
        <source>Звіт створено, але сервер бази даних відмовив заповнити його рядки. Додайте рядки кнопкою &quot;Створити&quot; або видаліть звіт і створіть його знову.</source>
        <translation>Звіт створено, але сервер бази даних відмовив заповнити його рядки. Додайте рядки кнопкою &quot;Створити&quot; або видаліть звіт і створіть його знову.</translation>
    </message>
    <message>
        <source>Друк звітів цієї форми ще не встановлено.</source>
        <translation>Друк звітів цієї форми ще не встановлено.</translation>
    </message>
    <message>
        <source>Сервер бази даних відмовив записати рядок, його зміни не збережено.</source>
        <translation>Сервер бази даних відмовив записати рядок, його зміни не збережено.</translation>
    </message>
    <message>
        <source>Сервер бази даних відмовив видалити запис, його залишено без змін.</source>
        <translation>Сервер бази даних відмовив видалити запис, його залишено без змін.</translation>
    </message>
</context>
<context>
    <name>StatFormWindow</name>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Зберегти зміни</source>
        <translation>Зберегти зміни</translation>
    </message>
    <message>
        <source>Відмінити зміни</source>
        <translation>Відмінити зміни</translation>
    </message>
    <message>
        <source>Сервер бази даних не відкрив звіти цієї форми.</source>
        <translation>Сервер бази даних не відкрив звіти цієї форми.</translation>
    </message>
</context>
<context>
    <name>Structure</name>
    <message>
        <source>Создание поля %1 для базы %2</source>
        <translation>Створення поля %1 у таблиці %2</translation>
    </message>
    <message>
        <source>Изменение поля %1 для базы %2</source>
        <translation>Зміна поля %1 у таблиці %2</translation>
    </message>
    <message>
        <source>Порядок українського алфавіту для списків не встановлено</source>
        <translation>Порядок українського алфавіту для списків не встановлено</translation>
    </message>
    <message>
        <source>Открытие таблиц общего назначения:</source>
        <translation>Відкриття таблиць загального призначення:</translation>
    </message>
    <message>
        <source>Поля рахунків не розширено до 34 символів</source>
        <translation>Поля рахунків не розширено до 34 символів</translation>
    </message>
    <message>
        <source>Штрих-коди рахунків повторюються: унікальний індекс SE_Score_Barcode не створено</source>
        <translation>Штрих-коди рахунків повторюються: унікальний індекс SE_Score_Barcode не створено</translation>
    </message>
    <message>
        <source>Порядок українського алфавіту для списків документів не встановлено</source>
        <translation>Порядок українського алфавіту для списків документів не встановлено</translation>
    </message>
    <message>
        <source>Індекси пошуку документів не створено</source>
        <translation>Індекси пошуку документів не створено</translation>
    </message>
    <message>
        <source>Індекси номерів документів не створено</source>
        <translation>Індекси номерів документів не створено</translation>
    </message>
    <message>
        <source>Поля для електронних податкових накладних не створено</source>
        <translation>Поля для електронних податкових накладних не створено</translation>
    </message>
    <message>
        <source>Таблицю рядків банківських виписок не створено</source>
        <translation>Таблицю рядків банківських виписок не створено</translation>
    </message>
    <message>
        <source>Унікальний індекс штрих-кодів рахунків SE_Score_Barcode не створено</source>
        <translation>Унікальний індекс штрих-кодів рахунків SE_Score_Barcode не створено</translation>
    </message>
    <message>
        <source>Поля електронної пошти людей і фірм не створено</source>
        <translation>Поля електронної пошти людей і фірм не створено</translation>
    </message>
    <message>
        <source>Права груп і незмінність журналу змін у базі даних не встановлено</source>
        <translation>Права груп і незмінність журналу змін у базі даних не встановлено</translation>
    </message>
</context>
<context>
    <name>TAbout</name>
    <message>
        <source>Увага, модуль BDE не установлено, без якого
програма не буде працювати !
Зверніться до розробника </source>
        <translation>Увага, модуль BDE не встановлено, без нього
програма не працюватиме !
Зверніться до розробника </translation>
    </message>
    <message>
        <source>Увага, довжина шляху до робочої папки більш ніж 100 символів
Пропоную Вам скорегувати найменування папок або перенести робочу папку в іншу папку !</source>
        <translation>Увага, довжина шляху до робочої папки більша ніж 100 символів
Пропоную Вам скоригувати найменування папок або перенести робочу папку в іншу папку !</translation>
    </message>
    <message>
        <source>Увага, найменування папки(ів) має недопустимі символі
Пропоную Вам скорегувати найменування папок або перенести робочу папку в іншу папку !</source>
        <translation>Увага, найменування папки (папок) має недопустимі символи
Пропоную Вам скоригувати найменування папок або перенести робочу папку в іншу папку !</translation>
    </message>
    <message>
        <source>Открытие таблицы </source>
        <translation>Відкриття таблиці </translation>
    </message>
</context>
<context>
    <name>TAboutInfo</name>
    <message>
        <source>О программе</source>
        <translation>Про програму</translation>
    </message>
    <message>
        <source>Закрити</source>
        <translation>Закрити</translation>
    </message>
</context>
<context>
    <name>TAdmin</name>
    <message>
        <source>Адміністрування</source>
        <translation>Адміністрування</translation>
    </message>
    <message>
        <source>Користувачі</source>
        <translation>Користувачі</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Група</translation>
    </message>
    <message>
        <source>Правила</source>
        <translation>Правила</translation>
    </message>
    <message>
        <source>Перший запис</source>
        <translation>Перший запис</translation>
    </message>
    <message>
        <source>Попередній запис</source>
        <translation>Попередній запис</translation>
    </message>
    <message>
        <source>Наступний запис</source>
        <translation>Наступний запис</translation>
    </message>
    <message>
        <source>Останній запис</source>
        <translation>Останній запис</translation>
    </message>
    <message>
        <source>Змінити запис</source>
        <translation>Змінити запис</translation>
    </message>
    <message>
        <source>Оновлення даних</source>
        <translation>Оновлення даних</translation>
    </message>
    <message>
        <source>Створити</source>
        <translation>Створити</translation>
    </message>
    <message>
        <source>Створення кристувача</source>
        <translation>Створення користувача</translation>
    </message>
    <message>
        <source>Змінити</source>
        <translation>Змінити</translation>
    </message>
    <message>
        <source>Зміна параметрів кристувача</source>
        <translation>Зміна параметрів користувача</translation>
    </message>
    <message>
        <source>Видалити</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Видалення кристувача</source>
        <translation>Видалення користувача</translation>
    </message>
    <message>
        <source>Ім&apos;я</source>
        <translation>Ім&apos;я</translation>
    </message>
    <message>
        <source>Користувач</source>
        <translation>Користувач</translation>
    </message>
    <message>
        <source>Активно</source>
        <translation>Активно</translation>
    </message>
    <message>
        <source>Пасивно</source>
        <translation>Пасивно</translation>
    </message>
    <message>
        <source>І&apos;мя</source>
        <translation>Ім&apos;я</translation>
    </message>
    <message>
        <source>Група</source>
        <translation>Група</translation>
    </message>
    <message>
        <source>Дата створення</source>
        <translation>Дата створення</translation>
    </message>
    <message>
        <source>Дата зміни</source>
        <translation>Дата зміни</translation>
    </message>
    <message>
        <source>Статус користувача</source>
        <translation>Статус користувача</translation>
    </message>
    <message>
        <source>Коментарі</source>
        <translation>Коментарі</translation>
    </message>
    <message>
        <source>Групи</source>
        <translation>Групи</translation>
    </message>
</context>
<context>
    <name>TCopyDatabase</name>
    <message>
        <source>Перенесення бази даних</source>
        <translation>Перенесення бази даних</translation>
    </message>
    <message>
        <source>З файлу бази даних на сервер</source>
        <translation>З файлу бази даних на сервер</translation>
    </message>
    <message>
        <source>З сервера у файл бази даних</source>
        <translation>З сервера у файл бази даних</translation>
    </message>
    <message>
        <source>комп&apos;ютер[:порт]</source>
        <translation>комп&apos;ютер[:порт]</translation>
    </message>
    <message>
        <source>Замінити дані, що вже є в базі даних, куди копіюється</source>
        <translation>Замінити дані, що вже є в базі даних, куди копіюється</translation>
    </message>
    <message>
        <source>Копіювати</source>
        <translation>Копіювати</translation>
    </message>
    <message>
        <source>Закрити</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Напрям</source>
        <translation>Напрям</translation>
    </message>
    <message>
        <source>Файл бази даних</source>
        <translation>Файл бази даних</translation>
    </message>
    <message>
        <source>Логін файлу</source>
        <translation>Логін файлу</translation>
    </message>
    <message>
        <source>Пароль файлу</source>
        <translation>Пароль файлу</translation>
    </message>
    <message>
        <source>Сервер PostgreSQL</source>
        <translation>Сервер PostgreSQL</translation>
    </message>
    <message>
        <source>Логін сервера</source>
        <translation>Логін сервера</translation>
    </message>
    <message>
        <source>Пароль сервера</source>
        <translation>Пароль сервера</translation>
    </message>
    <message>
        <source>Заповніть поля &quot;Файл бази даних&quot;, &quot;Сервер PostgreSQL&quot; і &quot;Логін сервера&quot;.</source>
        <translation>Заповніть поля &quot;Файл бази даних&quot;, &quot;Сервер PostgreSQL&quot; і &quot;Логін сервера&quot;.</translation>
    </message>
    <message>
        <source>Файлу %1 немає.</source>
        <translation>Файлу %1 немає.</translation>
    </message>
    <message>
        <source>Скасувати</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Не вдалося відкрити файл %1 з логіном %2: невірний логін чи пароль, або це не база даних програми.</source>
        <translation>Не вдалося відкрити файл %1 з логіном %2: невірний логін чи пароль, або це не база даних програми.</translation>
    </message>
    <message>
        <source>Не вдалося з&apos;єднатися з базою даних на сервері %1 як %2: сервер недоступний або логін чи пароль невірні.</source>
        <translation>Не вдалося з&apos;єднатися з базою даних на сервері %1 як %2: сервер недоступний або логін чи пароль невірні.</translation>
    </message>
    <message>
        <source>Підготовка таблиць</source>
        <translation>Підготовка таблиць</translation>
    </message>
    <message>
        <source>Не вдалося створити таблиці програми там, куди копіюється: у логіну %1 немає прав власника.</source>
        <translation>Не вдалося створити таблиці програми там, куди копіюється: у логіну %1 немає прав власника.</translation>
    </message>
    <message>
        <source>Перевірка скопійованого</source>
        <translation>Перевірка скопійованого</translation>
    </message>
    <message>
        <source>%1 (%2 з %3)</source>
        <translation>%1 (%2 з %3)</translation>
    </message>
    <message>
        <source>Скопійовано %1 рядків з %2 таблиць; кількість рядків і контрольні суми всіх таблиць збігаються з джерелом.</source>
        <translation>Скопійовано %1 рядків з %2 таблиць; кількість рядків і контрольні суми всіх таблиць збігаються з джерелом.</translation>
    </message>
    <message>
        <source>Побудова індексів</source>
        <translation>Побудова індексів</translation>
    </message>
    <message>
        <source>Файл %1 порожній: копіювати з нього нічого.</source>
        <translation>Файл %1 порожній: копіювати з нього нічого.</translation>
    </message>
</context>
<context>
    <name>TGreed</name>
    <message>
        <source>Рух процесу</source>
        <translation>Рух процесу</translation>
    </message>
</context>
<context>
    <name>TImportScore</name>
    <message>
        <source>Імпорт рахунків та угод</source>
        <translation>Імпорт рахунків та угод</translation>
    </message>
    <message>
        <source>Обрати файл</source>
        <translation>Обрати файл</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Реєстратор №</source>
        <translation>Реєстратор №</translation>
    </message>
    <message>
        <source>Рядків заголовка</source>
        <translation>Рядків заголовка</translation>
    </message>
    <message>
        <source>Зберегти перелік помилок</source>
        <translation>Зберегти перелік помилок</translation>
    </message>
    <message>
        <source>Імпортувати лише рахунки без помилок</source>
        <translation>Імпортувати лише рахунки без помилок</translation>
    </message>
    <message>
        <source>Імпортувати</source>
        <translation>Імпортувати</translation>
    </message>
    <message>
        <source>Відмінити</source>
        <translation>Відмінити</translation>
    </message>
    <message>
        <source>Перші рядки файлу; над кожним стовпцем оберіть поле, яке він заповнює:</source>
        <translation>Перші рядки файлу; над кожним стовпцем оберіть поле, яке він заповнює:</translation>
    </message>
    <message>
        <source>Помилки:</source>
        <translation>Помилки:</translation>
    </message>
    <message>
        <source>немає фірми з таким номером</source>
        <translation>немає фірми з таким номером</translation>
    </message>
    <message>
        <source>Таблиці (*.xlsx *.xls *.ods *.csv);;Усі файли (*)</source>
        <translation>Таблиці (*.xlsx *.xls *.ods *.csv);;Усі файли (*)</translation>
    </message>
    <message>
        <source>Стовпець %1: поле &quot;%2&quot; вже обрано для стовпця %3; цей стовпець не імпортується</source>
        <translation>Стовпець %1: поле &quot;%2&quot; вже обрано для стовпця %3; цей стовпець не імпортується</translation>
    </message>
    <message>
        <source>Рахунків у файлі: %1, з них з помилками: %2</source>
        <translation>Рахунків у файлі: %1, з них з помилками: %2</translation>
    </message>
    <message>
        <source>Перелік помилок збережено у файлі %1.</source>
        <translation>Перелік помилок збережено у файлі %1.</translation>
    </message>
    <message>
        <source>Оберіть файл для імпорту.</source>
        <translation>Оберіть файл для імпорту.</translation>
    </message>
    <message>
        <source>Вкажіть реєстратора: номер фірми з бази юридичних осіб (&quot;%1&quot; не знайдено).</source>
        <translation>Вкажіть реєстратора: номер фірми з бази юридичних осіб (&quot;%1&quot; не знайдено).</translation>
    </message>
    <message>
        <source>У файлі немає рахунків для імпорту: перевірте поля стовпців.</source>
        <translation>У файлі немає рахунків для імпорту: перевірте поля стовпців.</translation>
    </message>
    <message>
        <source>У файлі є помилки: %1 (у %2 рахунках). Виправте файл або позначте &quot;%3&quot;; нічого не імпортовано.</source>
        <translation>У файлі є помилки: %1 (у %2 рахунках). Виправте файл або позначте &quot;%3&quot;; нічого не імпортовано.</translation>
    </message>
    <message>
        <source>У файлі немає рахунків без помилок; нічого не імпортовано.</source>
        <translation>У файлі немає рахунків без помилок; нічого не імпортовано.</translation>
    </message>
    <message>
        <source>Імпорт відмінено; нічого не записано.</source>
        <translation>Імпорт відмінено; нічого не записано.</translation>
    </message>
    <message>
        <source>Імпортовано рахунків: %1.</source>
        <translation>Імпортовано рахунків: %1.</translation>
    </message>
    <message>
        <source>Введіть шлях до файлу або натисніть Enter, щоб його обрати</source>
        <translation>Введіть шлях до файлу або натисніть Enter, щоб його обрати</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source> - помилки</source>
        <translation> - помилки</translation>
    </message>
    <message>
        <source>Текстові файли (*.txt);;Усі файли (*)</source>
        <translation>Текстові файли (*.txt);;Усі файли (*)</translation>
    </message>
    <message>
        <source>Не вдалося записати перелік помилок у файл %1. Перевірте, що тека існує і в неї можна писати, а файл не відкритий іншою програмою, і оберіть інше місце.</source>
        <translation>Не вдалося записати перелік помилок у файл %1. Перевірте, що тека існує і в неї можна писати, а файл не відкритий іншою програмою, і оберіть інше місце.</translation>
    </message>
    <message>
        <source>Імпортувати рахунків: %1 під реєстратором %2?</source>
        <translation>Імпортувати рахунків: %1 під реєстратором %2?</translation>
    </message>
</context>
<context>
    <name>TImportStatement</name>
    <message>
        <source>Імпорт банківської виписки</source>
        <translation>Імпорт банківської виписки</translation>
    </message>
    <message>
        <source>Введіть шлях до файлу виписки або натисніть Enter, щоб його обрати</source>
        <translation>Введіть шлях до файлу виписки або натисніть Enter, щоб його обрати</translation>
    </message>
    <message>
        <source>Обрати файл</source>
        <translation>Обрати файл</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Перші рядки таблиці; над кожним стовпцем оберіть поле, яке він містить (запам&apos;ятовується для виписок цього банку):</source>
        <translation>Перші рядки таблиці; над кожним стовпцем оберіть поле, яке він містить (запам&apos;ятовується для виписок цього банку):</translation>
    </message>
    <message>
        <source>Рядків заголовка</source>
        <translation>Рядків заголовка</translation>
    </message>
    <message>
        <source>Імп.</source>
        <translation>Імп.</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Сума</source>
        <translation>Сума</translation>
    </message>
    <message>
        <source>Платник</source>
        <translation>Платник</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Призначення платежу</source>
        <translation>Призначення платежу</translation>
    </message>
    <message>
        <source>Рахунок №</source>
        <translation>Рахунок №</translation>
    </message>
    <message>
        <source>Замовник рахунку</source>
        <translation>Замовник рахунку</translation>
    </message>
    <message>
        <source>Сума рахунку</source>
        <translation>Сума рахунку</translation>
    </message>
    <message>
        <source>Як знайдено</source>
        <translation>Як знайдено</translation>
    </message>
    <message>
        <source>Імпортувати</source>
        <translation>Імпортувати</translation>
    </message>
    <message>
        <source>Відмінити</source>
        <translation>Відмінити</translation>
    </message>
    <message>
        <source>Надходження виписки: позначте ті, що імпортувати; номер рахунку можна змінити (F2 або подвійне клацання):</source>
        <translation>Надходження виписки: позначте ті, що імпортувати; номер рахунку можна змінити (F2 або подвійне клацання):</translation>
    </message>
    <message>
        <source>Виписки (*.xml *.csv *.xlsx *.xls *.ods);;Усі файли (*)</source>
        <translation>Виписки (*.xml *.csv *.xlsx *.xls *.ods);;Усі файли (*)</translation>
    </message>
    <message>
        <source>Не вдалося відкрити файл %1.</source>
        <translation>Не вдалося відкрити файл %1.</translation>
    </message>
    <message>
        <source>Не вдалося знайти рахунки надходжень: сервер бази даних не виконав запит.</source>
        <translation>Не вдалося знайти рахунки надходжень: сервер бази даних не виконав запит.</translation>
    </message>
    <message>
        <source> (рахунок уже оплачено)</source>
        <translation> (рахунок уже оплачено)</translation>
    </message>
    <message>
        <source>Рахунку з номером &quot;%1&quot; немає.</source>
        <translation>Рахунку з номером &quot;%1&quot; немає.</translation>
    </message>
    <message>
        <source>Надходжень: %1, з них з рахунком: %2, імпортованих раніше: %3; вихідних платежів пропущено: %4, інших рядків: %5. До імпорту: %6 на суму %7 грн.</source>
        <translation>Надходжень: %1, з них з рахунком: %2, імпортованих раніше: %3; вихідних платежів пропущено: %4, інших рядків: %5. До імпорту: %6 на суму %7 грн.</translation>
    </message>
    <message>
        <source>У вас немає права створювати платіжні доручення.</source>
        <translation>У вас немає права створювати платіжні доручення.</translation>
    </message>
    <message>
        <source>Оберіть файл виписки.</source>
        <translation>Оберіть файл виписки.</translation>
    </message>
    <message>
        <source>Не позначено жодного надходження з рахунком.</source>
        <translation>Не позначено жодного надходження з рахунком.</translation>
    </message>
    <message>
        <source>Створити платіжних доручень: %1 і зв&apos;язати їх з рахунками?</source>
        <translation>Створити платіжних доручень: %1 і зв&apos;язати їх з рахунками?</translation>
    </message>
    <message>
        <source>Імпорт відмінено; нічого не записано.</source>
        <translation>Імпорт відмінено; нічого не записано.</translation>
    </message>
    <message>
        <source>Створено платіжних доручень: %1.</source>
        <translation>Створено платіжних доручень: %1.</translation>
    </message>
</context>
<context>
    <name>TListEvent</name>
    <message>
        <source>Список змін обраного запису</source>
        <translation>Список змін обраного запису</translation>
    </message>
    <message>
        <source>База даних</source>
        <translation>База даних</translation>
    </message>
    <message>
        <source>Запис</source>
        <translation>Запис</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Дія</source>
        <translation>Дія</translation>
    </message>
    <message>
        <source>Користувач</source>
        <translation>Користувач</translation>
    </message>
    <message>
        <source>Комп&apos;ютер</source>
        <translation>Комп&apos;ютер</translation>
    </message>
</context>
<context>
    <name>TListFirm</name>
    <message>
        <source>Сортировка по порядку</source>
        <translation>Сортування за порядком</translation>
    </message>
    <message>
        <source>Сортировка по коду предприятия</source>
        <translation>Сортування за кодом підприємства</translation>
    </message>
    <message>
        <source>Сортировка по наименованию предприятия</source>
        <translation>Сортування за найменуванням підприємства</translation>
    </message>
    <message>
        <source>Юридическое лицо </source>
        <translation>Юридичну особу </translation>
    </message>
    <message>
        <source> не найдено в базе !</source>
        <translation> не знайдено в базі !</translation>
    </message>
    <message>
        <source>Код предприятия </source>
        <translation>Код підприємства </translation>
    </message>
    <message>
        <source> не найден в базе !</source>
        <translation> не знайдено в базі !</translation>
    </message>
    <message>
        <source>Найти юридическое лицо</source>
        <translation>Знайти юридичну особу</translation>
    </message>
</context>
<context>
    <name>TListObjUser</name>
    <message>
        <source>Код ділянки</source>
        <translation>Код ділянки</translation>
    </message>
    <message>
        <source>Код суб&apos;єкта</source>
        <translation>Код суб&apos;єкта</translation>
    </message>
    <message>
        <source>Вид власника</source>
        <translation>Вид власника</translation>
    </message>
    <message>
        <source>Кадастровий номер</source>
        <translation>Кадастровий номер</translation>
    </message>
    <message>
        <source>Адреса ділянки</source>
        <translation>Адреса ділянки</translation>
    </message>
    <message>
        <source>Суб&apos;єкт права</source>
        <translation>Суб&apos;єкт права</translation>
    </message>
    <message>
        <source>Площа</source>
        <translation>Площа</translation>
    </message>
    <message>
        <source> Код КУАТУ </source>
        <translation> Код КУАТУ </translation>
    </message>
    <message>
        <source>КУАТУ</source>
        <translation>КУАТУ</translation>
    </message>
    <message>
        <source>Обрати код КУАТУ</source>
        <translation>Обрати код КУАТУ</translation>
    </message>
</context>
<context>
    <name>TListPeople</name>
    <message>
        <source>Сортировка по порядку</source>
        <translation>Сортування за порядком</translation>
    </message>
    <message>
        <source>Сортировка по индивидуальному коду</source>
        <translation>Сортування за індивідуальним кодом</translation>
    </message>
    <message>
        <source>Сортировка по фамилии</source>
        <translation>Сортування за прізвищем</translation>
    </message>
    <message>
        <source>Физическое лицо </source>
        <translation>Фізичну особу </translation>
    </message>
    <message>
        <source> не найдено в базе !</source>
        <translation> не знайдено в базі !</translation>
    </message>
    <message>
        <source>Индивидуальный код </source>
        <translation>Індивідуальний код </translation>
    </message>
    <message>
        <source> не найден в базе !</source>
        <translation> не знайдено в базі !</translation>
    </message>
    <message>
        <source>Найти физическое лицо</source>
        <translation>Знайти фізичну особу</translation>
    </message>
</context>
<context>
    <name>TListPrice</name>
    <message>
        <source>Импорт</source>
        <translation>Імпорт</translation>
    </message>
    <message>
        <source>Импорт списка из базы данных</source>
        <translation>Імпорт списку з бази даних</translation>
    </message>
</context>
<context>
    <name>TListSelect</name>
    <message>
        <source>Відбір записів</source>
        <translation>Відбір записів</translation>
    </message>
    <message>
        <source>Вибір запису</source>
        <translation>Вибір запису</translation>
    </message>
    <message>
        <source>Друк переліка об&apos;єктів</source>
        <translation>Друк переліку об&apos;єктів</translation>
    </message>
    <message>
        <source>Не вдалося відібрати записи: сервер бази даних не виконав вибірку.</source>
        <translation>Не вдалося відібрати записи: сервер бази даних не виконав вибірку.</translation>
    </message>
    <message>
        <source>Рахунок № %1 не показано у переліку рахунків.</source>
        <translation>Рахунок № %1 не показано у переліку рахунків.</translation>
    </message>
    <message>
        <source>Не вдалося перейти до рахунку.</source>
        <translation>Не вдалося перейти до рахунку.</translation>
    </message>
</context>
<context>
    <name>TListStreet</name>
    <message>
        <source>Сортировка по порядку</source>
        <translation>Сортування за порядком</translation>
    </message>
    <message>
        <source>КУАТУ</source>
        <translation>КУАТУ</translation>
    </message>
    <message>
        <source>Сортировка по коду КУАТУ и наименованию</source>
        <translation>Сортування за кодом КУАТУ і найменуванням</translation>
    </message>
    <message>
        <source>Выбор проекта</source>
        <translation>Вибір проєкту</translation>
    </message>
    <message>
        <source>Не найдено ни одной улицы (проезда), название которой содержит &quot;%1&quot;.</source>
        <translation>Не знайдено жодної вулиці (проїзду), назва якої містить &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Найти улицу(проезд)</source>
        <translation>Знайти вулицю (проїзд)</translation>
    </message>
</context>
<context>
    <name>TMailSettings</name>
    <message>
        <source>Налаштування електронної пошти</source>
        <translation>Налаштування електронної пошти</translation>
    </message>
    <message>
        <source>без шифрування</source>
        <translation>без шифрування</translation>
    </message>
    <message>
        <source>STARTTLS</source>
        <translation>STARTTLS</translation>
    </message>
    <message>
        <source>TLS (SSL)</source>
        <translation>TLS (SSL)</translation>
    </message>
    <message>
        <source>(збережено; введіть, щоб змінити)</source>
        <translation>(збережено; введіть, щоб змінити)</translation>
    </message>
    <message>
        <source>Передавати листи поштовій програмі робочого столу</source>
        <translation>Передавати листи поштовій програмі робочого столу</translation>
    </message>
    <message>
        <source>Сервер SMTP</source>
        <translation>Сервер SMTP</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>Шифрування</source>
        <translation>Шифрування</translation>
    </message>
    <message>
        <source>Користувач</source>
        <translation>Користувач</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Адреса відправника</source>
        <translation>Адреса відправника</translation>
    </message>
    <message>
        <source>Ім&apos;я відправника</source>
        <translation>Ім&apos;я відправника</translation>
    </message>
    <message>
        <source>Зберегти</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Скасувати</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Вкажіть сервер SMTP.</source>
        <translation>Вкажіть сервер SMTP.</translation>
    </message>
    <message>
        <source>Поле «Адреса відправника»: &quot;%1&quot; не є адресою електронної пошти.</source>
        <translation>Поле «Адреса відправника»: &quot;%1&quot; не є адресою електронної пошти.</translation>
    </message>
    <message>
        <source>Пароль не передається незашифрованим з&apos;єднанням: оберіть STARTTLS або TLS.</source>
        <translation>Пароль не передається незашифрованим з&apos;єднанням: оберіть STARTTLS або TLS.</translation>
    </message>
    <message>
        <source>Сховище паролів робочого столу недоступне: пароль не збережено. Налаштування не змінено.</source>
        <translation>Сховище паролів робочого столу недоступне: пароль не збережено. Налаштування не змінено.</translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <source>Облік фінансового забезпечення </source>
        <translation>Облік фінансового забезпечення </translation>
    </message>
    <message>
        <source>Клацніть заголовок, щоб сортувати за стовпцем; ще раз — у зворотному порядку</source>
        <translation>Клацніть заголовок, щоб сортувати за стовпцем; ще раз — у зворотному порядку</translation>
    </message>
    <message>
        <source>Початковий порядок: найновіші зверху</source>
        <translation>Початковий порядок: найновіші зверху</translation>
    </message>
    <message>
        <source>Коментарі</source>
        <translation>Коментарі</translation>
    </message>
    <message>
        <source>Створити</source>
        <translation>Створити</translation>
    </message>
    <message>
        <source>Змінити</source>
        <translation>Змінити</translation>
    </message>
    <message>
        <source>Видалити</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Платіжне доручення</source>
        <translation>Платіжне доручення</translation>
    </message>
    <message>
        <source>Податкова накладна</source>
        <translation>Податкова накладна</translation>
    </message>
    <message>
        <source>Пошук</source>
        <translation>Пошук</translation>
    </message>
    <message>
        <source>Знайти ...</source>
        <translation>Знайти ...</translation>
    </message>
    <message>
        <source>Продовжити пошук</source>
        <translation>Продовжити пошук</translation>
    </message>
    <message>
        <source>Відбір</source>
        <translation>Відбір</translation>
    </message>
    <message>
        <source>Друк</source>
        <translation>Друк</translation>
    </message>
    <message>
        <source>Відкрити шаблон</source>
        <translation>Відкрити шаблон</translation>
    </message>
    <message>
        <source>Змінити шаблон</source>
        <translation>Змінити шаблон</translation>
    </message>
    <message>
        <source>Створити шаблон</source>
        <translation>Створити шаблон</translation>
    </message>
    <message>
        <source>Рахунок</source>
        <translation>Рахунок</translation>
    </message>
    <message>
        <source>Договір</source>
        <translation>Договір</translation>
    </message>
    <message>
        <source>Додаток з переліком об&apos;єктів</source>
        <translation>Додаток з переліком об&apos;єктів</translation>
    </message>
    <message>
        <source>Акт здачі-приймання робіт</source>
        <translation>Акт здачі-приймання робіт</translation>
    </message>
    <message>
        <source>Податкова накладна (печать выбранных)</source>
        <translation>Податкова накладна (друк обраних)</translation>
    </message>
    <message>
        <source>Звіту про кількість наданих та оплачених рахунків</source>
        <translation>Звіту про кількість наданих та оплачених рахунків</translation>
    </message>
    <message>
        <source>Звіту про надходження коштів</source>
        <translation>Звіту про надходження коштів</translation>
    </message>
    <message>
        <source>Реєстру виданих податкових накладних</source>
        <translation>Реєстру виданих податкових накладних</translation>
    </message>
    <message>
        <source>Комплект документов - 2 екземпляра </source>
        <translation>Комплект документів - 2 примірники </translation>
    </message>
    <message>
        <source>Списки</source>
        <translation>Списки</translation>
    </message>
    <message>
        <source>Імпорт</source>
        <translation>Імпорт</translation>
    </message>
    <message>
        <source>Рахунків та угод з MS Excel</source>
        <translation>Рахунків та угод з MS Excel</translation>
    </message>
    <message>
        <source>Експорт</source>
        <translation>Експорт</translation>
    </message>
    <message>
        <source>Загального переліку объєктів</source>
        <translation>Загального переліку об&apos;єктів</translation>
    </message>
    <message>
        <source>за кадастровим номером</source>
        <translation>за кадастровим номером</translation>
    </message>
    <message>
        <source>за прізвищем</source>
        <translation>за прізвищем</translation>
    </message>
    <message>
        <source>за адресою</source>
        <translation>за адресою</translation>
    </message>
    <message>
        <source>Сервіс</source>
        <translation>Сервіс</translation>
    </message>
    <message>
        <source>Параметри</source>
        <translation>Параметри</translation>
    </message>
    <message>
        <source>Адміністрування</source>
        <translation>Адміністрування</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Довідка</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>Про програму</translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте видалити рахунок номер - </source>
        <translation>Ви впевнені, що бажаєте видалити рахунок номер - </translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте видалити платіжне доручення - </source>
        <translation>Ви впевнені, що бажаєте видалити платіжне доручення - </translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте видалити податкову накладну - </source>
        <translation>Ви впевнені, що бажаєте видалити податкову накладну - </translation>
    </message>
    <message>
        <source>Вы уверены, что хотите выйти из программы ?</source>
        <translation>Ви впевнені, що бажаєте вийти з програми ?</translation>
    </message>
    <message>
        <source>Резервна копія бази даних</source>
        <translation>Резервна копія бази даних</translation>
    </message>
    <message>
        <source>Відновлення з резервної копії</source>
        <translation>Відновлення з резервної копії</translation>
    </message>
    <message>
        <source>Перенесення бази даних</source>
        <translation>Перенесення бази даних</translation>
    </message>
    <message>
        <source>Відновлювати базу даних з резервної копії може лише адміністратор програми.</source>
        <translation>Відновлювати базу даних з резервної копії може лише адміністратор програми.</translation>
    </message>
    <message>
        <source>Файл XML для реєстру податкових накладних</source>
        <translation>Файл XML для реєстру податкових накладних</translation>
    </message>
    <message>
        <source>Податкова накладна у файл XML</source>
        <translation>Податкова накладна у файл XML</translation>
    </message>
    <message>
        <source>Податкових накладних за місяць у файли XML</source>
        <translation>Податкових накладних за місяць у файли XML</translation>
    </message>
    <message>
        <source>Банківської виписки (camt.053, CSV, Excel)</source>
        <translation>Банківської виписки (camt.053, CSV, Excel)</translation>
    </message>
    <message>
        <source>Прострочених рахунків і робіт</source>
        <translation>Прострочених рахунків і робіт</translation>
    </message>
    <message>
        <source>Надіслати електронною поштою ...</source>
        <translation>Надіслати електронною поштою ...</translation>
    </message>
    <message>
        <source>Налаштування електронної пошти</source>
        <translation>Налаштування електронної пошти</translation>
    </message>
</context>
<context>
    <name>TNewAccess</name>
    <message>
        <source>Активно</source>
        <translation>Активно</translation>
    </message>
    <message>
        <source>Пасивно</source>
        <translation>Пасивно</translation>
    </message>
    <message>
        <source>І&apos;мя</source>
        <translation>Ім&apos;я</translation>
    </message>
    <message>
        <source>Користувач</source>
        <translation>Користувач</translation>
    </message>
    <message>
        <source>Група</source>
        <translation>Група</translation>
    </message>
    <message>
        <source>Статус користувача</source>
        <translation>Статус користувача</translation>
    </message>
    <message>
        <source>Дата створення</source>
        <translation>Дата створення</translation>
    </message>
    <message>
        <source>Дата зміни</source>
        <translation>Дата зміни</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Новий пароль</source>
        <translation>Новий пароль</translation>
    </message>
    <message>
        <source>Підтвердження</source>
        <translation>Підтвердження</translation>
    </message>
    <message>
        <source>Створення нового користувача</source>
        <translation>Створення нового користувача</translation>
    </message>
    <message>
        <source>Зміна параметрів користувача</source>
        <translation>Зміна параметрів користувача</translation>
    </message>
</context>
<context>
    <name>TNewBankscores</name>
    <message>
        <source>Назва банку</source>
        <translation>Назва банку</translation>
    </message>
    <message>
        <source>Список банків</source>
        <translation>Список банків</translation>
    </message>
</context>
<context>
    <name>TNewForAll</name>
    <message>
        <source>штрих-код</source>
        <translation>штрих-код</translation>
    </message>
    <message>
        <source>Найти штрих-код</source>
        <translation>Знайти штрих-код</translation>
    </message>
</context>
<context>
    <name>TNewPayment</name>
    <message>
        <source>Номер</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Особа</source>
        <translation>Особа</translation>
    </message>
    <message>
        <source>Платник</source>
        <translation>Платник</translation>
    </message>
    <message>
        <source>Рахунок</source>
        <translation>Рахунок</translation>
    </message>
    <message>
        <source>Банк</source>
        <translation>Банк</translation>
    </message>
    <message>
        <source>МФО банку</source>
        <translation>МФО банку</translation>
    </message>
    <message>
        <source>Сума</source>
        <translation>Сума</translation>
    </message>
    <message>
        <source>Призначення платежу</source>
        <translation>Призначення платежу</translation>
    </message>
    <message>
        <source>Форма проведених розрахунків</source>
        <translation>Форма проведених розрахунків</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Рахунок №</source>
        <translation>Рахунок №</translation>
    </message>
    <message>
        <source>Угода №</source>
        <translation>Угода №</translation>
    </message>
    <message>
        <source>Замовник</source>
        <translation>Замовник</translation>
    </message>
</context>
<context>
    <name>TNewPaymentLnk</name>
    <message>
        <source>Угода</source>
        <translation>Угода</translation>
    </message>
    <message>
        <source>Номер рахунку</source>
        <translation>Номер рахунку</translation>
    </message>
</context>
<context>
    <name>TNewPeople</name>
    <message>
        <source>Склонение фамилии</source>
        <translation>Відмінювання прізвища</translation>
    </message>
    <message>
        <source>По коду</source>
        <translation>По коду</translation>
    </message>
    <message>
        <source>Формирование даты рождения по идентификационному коду</source>
        <translation>Формування дати народження за ідентифікаційним кодом</translation>
    </message>
    <message>
        <source>Для выполнения операции формирования даты рождения по идентификационному коду необходимо ввести значение идентификационного кода.</source>
        <translation>Щоб сформувати дату народження за ідентифікаційним кодом, необхідно ввести ідентифікаційний код.</translation>
    </message>
    <message>
        <source>Вы уверены, что хотите выполнить формирование даты рождения по идентификационному коду ?</source>
        <translation>Ви впевнені, що бажаєте сформувати дату народження за ідентифікаційним кодом ?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не є правильним цілим числом</source>
        <translation>&quot;%1&quot; не є правильним цілим числом</translation>
    </message>
</context>
<context>
    <name>TNewRole</name>
    <message>
        <source>Группа</source>
        <translation>Група</translation>
    </message>
    <message>
        <source>Комментарии</source>
        <translation>Коментарі</translation>
    </message>
    <message>
        <source>Создание новой группы</source>
        <translation>Створення нової групи</translation>
    </message>
    <message>
        <source>Изменение параметров группы</source>
        <translation>Зміна параметрів групи</translation>
    </message>
</context>
<context>
    <name>TNewScore</name>
    <message>
        <source>Рахунок</source>
        <translation>Рахунок</translation>
    </message>
    <message>
        <source>Замовник</source>
        <translation>Замовник</translation>
    </message>
    <message>
        <source>Послуги</source>
        <translation>Послуги</translation>
    </message>
    <message>
        <source>Земельні ділянки</source>
        <translation>Земельні ділянки</translation>
    </message>
    <message>
        <source>Перелік змін запису</source>
        <translation>Перелік змін запису</translation>
    </message>
    <message>
        <source>дата</source>
        <translation>дата</translation>
    </message>
    <message>
        <source>номер</source>
        <translation>номер</translation>
    </message>
    <message>
        <source>Заповнити дату акту</source>
        <translation>Заповнити дату акту</translation>
    </message>
    <message>
        <source>Зареєстровано за №</source>
        <translation>Зареєстровано за №</translation>
    </message>
    <message>
        <source>Заповнити реєстраційний номер </source>
        <translation>Заповнити реєстраційний номер </translation>
    </message>
    <message>
        <source>База юридичних осіб</source>
        <translation>База юридичних осіб</translation>
    </message>
    <message>
        <source>р/рахунок</source>
        <translation>р/рахунок</translation>
    </message>
    <message>
        <source>представник</source>
        <translation>представник</translation>
    </message>
    <message>
        <source>бухгалтер</source>
        <translation>бухгалтер</translation>
    </message>
    <message>
        <source>Структурний підрозділ</source>
        <translation>Структурний підрозділ</translation>
    </message>
    <message>
        <source>База структурних підрозділів</source>
        <translation>База структурних підрозділів</translation>
    </message>
    <message>
        <source>Строк здачі робіт, діб</source>
        <translation>Строк здачі робіт, діб</translation>
    </message>
    <message>
        <source>Дата здачі робіт</source>
        <translation>Дата здачі робіт</translation>
    </message>
    <message>
        <source>Дата оплати</source>
        <translation>Дата оплати</translation>
    </message>
    <message>
        <source>Сума оплати</source>
        <translation>Сума оплати</translation>
    </message>
    <message>
        <source>Віддруковано</source>
        <translation>Віддруковано</translation>
    </message>
    <message>
        <source>Коментарі</source>
        <translation>Коментарі</translation>
    </message>
    <message>
        <source>Особа</source>
        <translation>Особа</translation>
    </message>
    <message>
        <source>Індивідуальний номер/код</source>
        <translation>Індивідуальний номер/код</translation>
    </message>
    <message>
        <source>Список суб&apos;єктів права</source>
        <translation>Список суб&apos;єктів права</translation>
    </message>
    <message>
        <source>Суб&apos;єкт права</source>
        <translation>Суб&apos;єкт права</translation>
    </message>
    <message>
        <source>Склонение фамилии</source>
        <translation>Відмінювання прізвища</translation>
    </message>
    <message>
        <source>Адреса </source>
        <translation>Адреса </translation>
    </message>
    <message>
        <source>Телефон</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>Індивідуальний номер</source>
        <translation>Індивідуальний номер</translation>
    </message>
    <message>
        <source>Список фізичних осіб</source>
        <translation>Список фізичних осіб</translation>
    </message>
    <message>
        <source>Представник</source>
        <translation>Представник</translation>
    </message>
    <message>
        <source>Посада</source>
        <translation>Посада</translation>
    </message>
    <message>
        <source>Посади</source>
        <translation>Посади</translation>
    </message>
    <message>
        <source>Розрахунковий рахунок</source>
        <translation>Розрахунковий рахунок</translation>
    </message>
    <message>
        <source>Список банків</source>
        <translation>Список банків</translation>
    </message>
    <message>
        <source>МФО</source>
        <translation>МФО</translation>
    </message>
    <message>
        <source>Назва банку</source>
        <translation>Назва банку</translation>
    </message>
    <message>
        <source>Код послуг</source>
        <translation>Код послуг</translation>
    </message>
    <message>
        <source>Найменування послуг</source>
        <translation>Найменування послуг</translation>
    </message>
    <message>
        <source>Одиниця виміру</source>
        <translation>Одиниця виміру</translation>
    </message>
    <message>
        <source>Кількість</source>
        <translation>Кількість</translation>
    </message>
    <message>
        <source>Ціна без ПДВ</source>
        <translation>Ціна без ПДВ</translation>
    </message>
    <message>
        <source>Сума</source>
        <translation>Сума</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Кад. №</source>
        <translation>Кад. №</translation>
    </message>
    <message>
        <source>Власник (користувач)</source>
        <translation>Власник (користувач)</translation>
    </message>
    <message>
        <source>Адреса ділянки</source>
        <translation>Адреса ділянки</translation>
    </message>
    <message>
        <source>Кількість точок</source>
        <translation>Кількість точок</translation>
    </message>
    <message>
        <source>Площа, кв.м.</source>
        <translation>Площа, кв.м.</translation>
    </message>
</context>
<context>
    <name>TNewScoreLnk</name>
    <message>
        <source>Код послуги</source>
        <translation>Код послуги</translation>
    </message>
    <message>
        <source>База збірників розмірів оплати робіт та послуг</source>
        <translation>База збірників розмірів оплати робіт та послуг</translation>
    </message>
    <message>
        <source>Збірник</source>
        <translation>Збірник</translation>
    </message>
    <message>
        <source>Послуга</source>
        <translation>Послуга</translation>
    </message>
    <message>
        <source>Одиниця виміру</source>
        <translation>Одиниця виміру</translation>
    </message>
    <message>
        <source>Кількість</source>
        <translation>Кількість</translation>
    </message>
    <message>
        <source>Ціна</source>
        <translation>Ціна</translation>
    </message>
    <message>
        <source>Сума</source>
        <translation>Сума</translation>
    </message>
    <message>
        <source>&quot;%1&quot; не є правильним числом</source>
        <translation>&quot;%1&quot; не є правильним числом</translation>
    </message>
</context>
<context>
    <name>TNewScoreObj</name>
    <message>
        <source>Вибір земельної ділянки</source>
        <translation>Вибір земельної ділянки</translation>
    </message>
    <message>
        <source>Земельна ділянка</source>
        <translation>Земельна ділянка</translation>
    </message>
    <message>
        <source>Власник (користувач)</source>
        <translation>Власник (користувач)</translation>
    </message>
    <message>
        <source>Адреса земельної ділянки</source>
        <translation>Адреса земельної ділянки</translation>
    </message>
    <message>
        <source>Кадастровий номер</source>
        <translation>Кадастровий номер</translation>
    </message>
    <message>
        <source>Особа</source>
        <translation>Особа</translation>
    </message>
    <message>
        <source>Кількість точок</source>
        <translation>Кількість точок</translation>
    </message>
    <message>
        <source>Площа земельної діляки</source>
        <translation>Площа земельної ділянки</translation>
    </message>
    <message>
        <source>Сума</source>
        <translation>Сума</translation>
    </message>
    <message>
        <source>Підстава виникнення права</source>
        <translation>Підстава виникнення права</translation>
    </message>
</context>
<context>
    <name>TNewTaxBlank</name>
    <message>
        <source>Номер</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Виконавець</source>
        <translation>Виконавець</translation>
    </message>
    <message>
        <source>Склав</source>
        <translation>Склав</translation>
    </message>
    <message>
        <source>Особа</source>
        <translation>Особа</translation>
    </message>
    <message>
        <source>Замовник</source>
        <translation>Замовник</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Платник</source>
        <translation>Платник</translation>
    </message>
    <message>
        <source>Сума</source>
        <translation>Сума</translation>
    </message>
    <message>
        <source>Платіжні доручення</source>
        <translation>Платіжні доручення</translation>
    </message>
    <message>
        <source>Рахунок №</source>
        <translation>Рахунок №</translation>
    </message>
    <message>
        <source>Угода №</source>
        <translation>Угода №</translation>
    </message>
    <message>
        <source>Рахунки та угоди</source>
        <translation>Рахунки та угоди</translation>
    </message>
    <message>
        <source>Всього</source>
        <translation>Всього</translation>
    </message>
</context>
<context>
    <name>TNewTaxBlankLnk</name>
    <message>
        <source>Платіжне доручення</source>
        <translation>Платіжне доручення</translation>
    </message>
    <message>
        <source>Дата виконання</source>
        <translation>Дата виконання</translation>
    </message>
</context>
<context>
    <name>TNewTypeRole</name>
    <message>
        <source>Код записи</source>
        <translation>Код запису</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Найменування</translation>
    </message>
    <message>
        <source>Комментарии</source>
        <translation>Коментарі</translation>
    </message>
    <message>
        <source>Создание нового правила доступа</source>
        <translation>Створення нового правила доступу</translation>
    </message>
    <message>
        <source>Изменение правила доступа</source>
        <translation>Зміна правила доступу</translation>
    </message>
</context>
<context>
    <name>TOverdue</name>
    <message>
        <source>Прострочені рахунки та роботи</source>
        <translation>Прострочені рахунки та роботи</translation>
    </message>
    <message>
        <source> дн.</source>
        <translation> дн.</translation>
    </message>
    <message>
        <source>Друк ...</source>
        <translation>Друк ...</translation>
    </message>
    <message>
        <source>Закрити</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Станом на</source>
        <translation>Станом на</translation>
    </message>
    <message>
        <source>Строк оплати рахунку від його дати</source>
        <translation>Строк оплати рахунку від його дати</translation>
    </message>
    <message>
        <source>Рахунок №</source>
        <translation>Рахунок №</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Замовник</source>
        <translation>Замовник</translation>
    </message>
    <message>
        <source>Сума</source>
        <translation>Сума</translation>
    </message>
    <message>
        <source>Оплачено</source>
        <translation>Оплачено</translation>
    </message>
    <message>
        <source>Дата оплати</source>
        <translation>Дата оплати</translation>
    </message>
    <message>
        <source>Строк</source>
        <translation>Строк</translation>
    </message>
    <message>
        <source>Днів</source>
        <translation>Днів</translation>
    </message>
    <message>
        <source>Не вдалося прочитати прострочені рахунки: сервер бази даних не виконав запит.</source>
        <translation>Не вдалося прочитати прострочені рахунки: сервер бази даних не виконав запит.</translation>
    </message>
    <message>
        <source>Неоплачені рахунки, строк оплати яких минув</source>
        <translation>Неоплачені рахунки, строк оплати яких минув</translation>
    </message>
    <message>
        <source>Оплачені рахунки, роботи за якими не здано в строк</source>
        <translation>Оплачені рахунки, роботи за якими не здано в строк</translation>
    </message>
    <message>
        <source>Неоплачених рахунків: %1 на суму %2 грн (борг %3 грн); оплачених з простроченими роботами: %4 на суму %5 грн.</source>
        <translation>Неоплачених рахунків: %1 на суму %2 грн (борг %3 грн); оплачених з простроченими роботами: %4 на суму %5 грн.</translation>
    </message>
    <message>
        <source>Рахунок %1 не показано у списку рахунків головного вікна (перевірте відбір списку).</source>
        <translation>Рахунок %1 не показано у списку рахунків головного вікна (перевірте відбір списку).</translation>
    </message>
</context>
<context>
    <name>TPasswordDlg</name>
    <message>
        <source>З&apos;єднання з базою даних</source>
        <translation>З&apos;єднання з базою даних</translation>
    </message>
    <message>
        <source>Користувач:</source>
        <translation>Користувач:</translation>
    </message>
    <message>
        <source>І&apos;мя серверу:</source>
        <translation>Ім&apos;я сервера:</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>База даних:</source>
        <translation>База даних:</translation>
    </message>
    <message>
        <source>Вхід</source>
        <translation>Вхід</translation>
    </message>
    <message>
        <source>Відміна</source>
        <translation>Відміна</translation>
    </message>
</context>
<context>
    <name>TSeekFirm</name>
    <message>
        <source>Найменування</source>
        <translation>Найменування</translation>
    </message>
    <message>
        <source>Адреса</source>
        <translation>Адреса</translation>
    </message>
    <message>
        <source>Код підприємства</source>
        <translation>Код підприємства</translation>
    </message>
</context>
<context>
    <name>TSeekObject</name>
    <message>
        <source>&amp;Знайти</source>
        <translation>&amp;Знайти</translation>
    </message>
    <message>
        <source>&amp;Продовжити пошук</source>
        <translation>&amp;Продовжити пошук</translation>
    </message>
    <message>
        <source>&amp;Відмінити</source>
        <translation>&amp;Відмінити</translation>
    </message>
</context>
<context>
    <name>TSeekPeople</name>
    <message>
        <source>ПІБ</source>
        <translation>ПІБ</translation>
    </message>
    <message>
        <source>Адреса проживання</source>
        <translation>Адреса проживання</translation>
    </message>
    <message>
        <source>Індивідуальний номер</source>
        <translation>Індивідуальний номер</translation>
    </message>
</context>
<context>
    <name>TSeekScore</name>
    <message>
        <source>Пошук</source>
        <translation>Пошук</translation>
    </message>
    <message>
        <source>&amp;Знайти</source>
        <translation>&amp;Знайти</translation>
    </message>
    <message>
        <source>&amp;Продовжити пошук</source>
        <translation>&amp;Продовжити пошук</translation>
    </message>
    <message>
        <source>&amp;Відмінити</source>
        <translation>&amp;Відмінити</translation>
    </message>
</context>
<context>
    <name>TSelectDate</name>
    <message>
        <source>Вибір місяця для підрахунку звіту</source>
        <translation>Вибір місяця для підрахунку звіту</translation>
    </message>
    <message>
        <source>з дати</source>
        <translation>з дати</translation>
    </message>
    <message>
        <source>по дату</source>
        <translation>по дату</translation>
    </message>
    <message>
        <source>Розрахувати</source>
        <translation>Розрахувати</translation>
    </message>
    <message>
        <source>Відмінити</source>
        <translation>Відмінити</translation>
    </message>
    <message>
        <source>Оберіть проміжок часу для підрахунку звіту</source>
        <translation>Оберіть проміжок часу для підрахунку звіту</translation>
    </message>
</context>
<context>
    <name>TSelectRecords</name>
    <message>
        <source>Параметри вибору записів </source>
        <translation>Параметри вибору записів </translation>
    </message>
    <message>
        <source>Рахунки та угоди</source>
        <translation>Рахунки та угоди</translation>
    </message>
    <message>
        <source>Платіжні доручення</source>
        <translation>Платіжні доручення</translation>
    </message>
    <message>
        <source>Податкові накладні</source>
        <translation>Податкові накладні</translation>
    </message>
    <message>
        <source>Список юридичних осіб</source>
        <translation>Список юридичних осіб</translation>
    </message>
    <message>
        <source>по</source>
        <translation>по</translation>
    </message>
    <message>
        <source>Кадастровий номер</source>
        <translation>Кадастровий номер</translation>
    </message>
    <message>
        <source>&amp;Знайти</source>
        <translation>&amp;Знайти</translation>
    </message>
    <message>
        <source>Новий</source>
        <translation>Новий</translation>
    </message>
    <message>
        <source>&amp;Відмінити</source>
        <translation>&amp;Відмінити</translation>
    </message>
</context>
<context>
    <name>TSendMail</name>
    <message>
        <source>Надіслати електронною поштою</source>
        <translation>Надіслати електронною поштою</translation>
    </message>
    <message>
        <source>Надіслати</source>
        <translation>Надіслати</translation>
    </message>
    <message>
        <source>Налаштування ...</source>
        <translation>Налаштування ...</translation>
    </message>
    <message>
        <source>Скасувати</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Документ</source>
        <translation>Документ</translation>
    </message>
    <message>
        <source>Кому</source>
        <translation>Кому</translation>
    </message>
    <message>
        <source>Тема</source>
        <translation>Тема</translation>
    </message>
    <message>
        <source>Вкладення</source>
        <translation>Вкладення</translation>
    </message>
    <message>
        <source>Вкажіть адресу одержувача (її можна зберегти у картці замовника, поле «Електронна пошта»).</source>
        <translation>Вкажіть адресу одержувача (її можна зберегти у картці замовника, поле «Електронна пошта»).</translation>
    </message>
    <message>
        <source>Поле «Кому»: &quot;%1&quot; не є адресою електронної пошти.</source>
        <translation>Поле «Кому»: &quot;%1&quot; не є адресою електронної пошти.</translation>
    </message>
    <message>
        <source>Не вдалося записати вкладення у файл %1.</source>
        <translation>Не вдалося записати вкладення у файл %1.</translation>
    </message>
    <message>
        <source>Поштову програму робочого столу не знайдено.</source>
        <translation>Поштову програму робочого столу не знайдено.</translation>
    </message>
    <message>
        <source>Пароль користувача %1 сервера пошти не збережено: введіть його в налаштуваннях пошти.</source>
        <translation>Пароль користувача %1 сервера пошти не збережено: введіть його в налаштуваннях пошти.</translation>
    </message>
    <message>
        <source>Документ надіслано на адресу %1.</source>
        <translation>Документ надіслано на адресу %1.</translation>
    </message>
</context>
<context>
    <name>TServerSetup</name>
    <message>
        <source>Налаштування сервера</source>
        <translation>Налаштування сервера</translation>
    </message>
    <message>
        <source>комп&apos;ютер[:порт]</source>
        <translation>комп&apos;ютер[:порт]</translation>
    </message>
    <message>
        <source>Налаштувати</source>
        <translation>Налаштувати</translation>
    </message>
    <message>
        <source>Закрити</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Сервер PostgreSQL</source>
        <translation>Сервер PostgreSQL</translation>
    </message>
    <message>
        <source>Адміністратор сервера</source>
        <translation>Адміністратор сервера</translation>
    </message>
    <message>
        <source>Пароль адміністратора</source>
        <translation>Пароль адміністратора</translation>
    </message>
    <message>
        <source>Власник бази даних</source>
        <translation>Власник бази даних</translation>
    </message>
    <message>
        <source>Пароль власника</source>
        <translation>Пароль власника</translation>
    </message>
    <message>
        <source>Підтвердження</source>
        <translation>Підтвердження</translation>
    </message>
    <message>
        <source>Створює базу даних dax, її ролі, логін власника (адміністратора програми) і таблиці. Повторний запуск нічого не змінює.</source>
        <translation>Створює базу даних dax, її ролі, логін власника (адміністратора програми) і таблиці. Повторний запуск нічого не змінює.</translation>
    </message>
    <message>
        <source>Заповніть поля &quot;Сервер PostgreSQL&quot;, &quot;Адміністратор сервера&quot; і &quot;Власник бази даних&quot;.</source>
        <translation>Заповніть поля &quot;Сервер PostgreSQL&quot;, &quot;Адміністратор сервера&quot; і &quot;Власник бази даних&quot;.</translation>
    </message>
    <message>
        <source>Пароль власника і підтвердження не збігаються.</source>
        <translation>Пароль власника і підтвердження не збігаються.</translation>
    </message>
</context>
<context>
    <name>TSetup</name>
    <message>
        <source>Параметри</source>
        <translation>Параметри</translation>
    </message>
    <message>
        <source>Автоматичний вхід в програму</source>
        <translation>Автоматичний вхід до програми</translation>
    </message>
    <message>
        <source>Зберегти</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>Відмінити</source>
        <translation>Відмінити</translation>
    </message>
    <message>
        <source>Путь до шаблонів</source>
        <translation>Шлях до шаблонів</translation>
    </message>
    <message>
        <source>Путь до робочої папки</source>
        <translation>Шлях до робочої папки</translation>
    </message>
    <message>
        <source>Мова інтерфейсу</source>
        <translation>Мова інтерфейсу</translation>
    </message>
    <message>
        <source>Ім&apos;я</source>
        <translation>Ім&apos;я</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Сервер</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Мова інтерфейсу зміниться після перезапуску програми.</source>
        <translation>Мова інтерфейсу зміниться після перезапуску програми.</translation>
    </message>
    <message>
        <source>Налаштувати сервер...</source>
        <translation>Налаштувати сервер...</translation>
    </message>
    <message>
        <source>Резервних копій бази даних, що зберігаються при закритті</source>
        <translation>Резервних копій бази даних, що зберігаються при закритті</translation>
    </message>
    <message>
        <source>щоразу</source>
        <translation>щоразу</translation>
    </message>
    <message>
        <source>Робити резервну копію при закритті не частіше ніж раз на днів</source>
        <translation>Робити резервну копію при закритті не частіше ніж раз на днів</translation>
    </message>
    <message>
        <source>Типово (обов&apos;язковий для віддаленого сервера)</source>
        <translation>Типово (обов&apos;язковий для віддаленого сервера)</translation>
    </message>
    <message>
        <source>Без шифрування</source>
        <translation>Без шифрування</translation>
    </message>
    <message>
        <source>Обов&apos;язковий (require)</source>
        <translation>Обов&apos;язковий (require)</translation>
    </message>
    <message>
        <source>З перевіркою сертифіката (verify-full)</source>
        <translation>З перевіркою сертифіката (verify-full)</translation>
    </message>
    <message>
        <source>Захист з&apos;єднання (TLS)</source>
        <translation>Захист з&apos;єднання (TLS)</translation>
    </message>
    <message>
        <source>Сертифікат центру (CA)</source>
        <translation>Сертифікат центру (CA)</translation>
    </message>
    <message>
        <source>Сертифікати (*.crt *.pem)</source>
        <translation>Сертифікати (*.crt *.pem)</translation>
    </message>
    <message>
        <source>Параметри не збережено: файл налаштувань «%1» недоступний для запису.</source>
        <translation>Параметри не збережено: файл налаштувань «%1» недоступний для запису.</translation>
    </message>
    <message>
        <source>Пароль не збережено: на цьому комп&apos;ютері немає сховища паролів. Програма запитає пароль під час входу.</source>
        <translation>Пароль не збережено: на цьому комп&apos;ютері немає сховища паролів. Програма запитає пароль під час входу.</translation>
    </message>
</context>
<context>
    <name>TaxBlankTexts</name>
    <message>
        <source>Створення нової податкової накладної</source>
        <translation>Створення нової податкової накладної</translation>
    </message>
    <message>
        <source>Зміна існуючої податкової накладної</source>
        <translation>Зміна існуючої податкової накладної</translation>
    </message>
    <message>
        <source>Перед тим, як зберегти необхідно заповнити поле &quot;Дата&quot; та &quot;Номер&quot; !</source>
        <translation>Перед тим, як зберегти необхідно заповнити поле &quot;Дата&quot; та &quot;Номер&quot; !</translation>
    </message>
    <message>
        <source>Створення нового зв`язку з платіжним дорученням</source>
        <translation>Створення нового зв&apos;язку з платіжним дорученням</translation>
    </message>
    <message>
        <source>Зміна існуючого зв`язку з платіжним дорученням</source>
        <translation>Зміна існуючого зв&apos;язку з платіжним дорученням</translation>
    </message>
    <message>
        <source>Перед тим, як зберегти необхідно заповнити поле &quot;Платіжне доручення&quot; та &quot;Дата виконання&quot; !</source>
        <translation>Перед тим, як зберегти необхідно заповнити поле &quot;Платіжне доручення&quot; та &quot;Дата виконання&quot; !</translation>
    </message>
    <message>
        <source>Ви впевнені, що бажаєте видалити зв`язок з платіжним дорученням - № </source>
        <translation>Ви впевнені, що бажаєте видалити зв&apos;язок з платіжним дорученням - № </translation>
    </message>
</context>
<context>
    <name>TaxInvoiceXml</name>
    <message>
        <source>не заповнено поле «Дата»</source>
        <translation>не заповнено поле «Дата»</translation>
    </message>
    <message>
        <source>дата %1 лежить поза роками, які приймає форма</source>
        <translation>дата %1 лежить поза роками, які приймає форма</translation>
    </message>
    <message>
        <source>номер «%1» не є цілим числом від 1 до 9999999 (номер філії, якщо є, — після «/»)</source>
        <translation>номер «%1» не є цілим числом від 1 до 9999999 (номер філії, якщо є, — після «/»)</translation>
    </message>
    <message>
        <source>не вказано виконавця (продавця) або не заповнено його «Наименование»</source>
        <translation>не вказано виконавця (продавця) або не заповнено його «Наименование»</translation>
    </message>
    <message>
        <source>не заповнено «Код плательщика НДС» продавця «%1» (індивідуальний податковий номер, 12 цифр)</source>
        <translation>не заповнено «Код плательщика НДС» продавця «%1» (індивідуальний податковий номер, 12 цифр)</translation>
    </message>
    <message>
        <source>«Код плательщика НДС» продавця «%1» має бути з 12 цифр, а не «%2»</source>
        <translation>«Код плательщика НДС» продавця «%1» має бути з 12 цифр, а не «%2»</translation>
    </message>
    <message>
        <source>не заповнено «Код ЕДРПОУ» продавця «%1»</source>
        <translation>не заповнено «Код ЕДРПОУ» продавця «%1»</translation>
    </message>
    <message>
        <source>«Код ЕДРПОУ» продавця «%1» «%2» хибний: не 8 цифр або не та контрольна цифра</source>
        <translation>«Код ЕДРПОУ» продавця «%1» «%2» хибний: не 8 цифр або не та контрольна цифра</translation>
    </message>
    <message>
        <source>не заповнено «Код ДПІ» продавця «%1» (код податкової: область і район, 4 цифри)</source>
        <translation>не заповнено «Код ДПІ» продавця «%1» (код податкової: область і район, 4 цифри)</translation>
    </message>
    <message>
        <source>«Код ДПІ» продавця «%1» «%2» не є кодом податкової з 4 цифр</source>
        <translation>«Код ДПІ» продавця «%1» «%2» не є кодом податкової з 4 цифр</translation>
    </message>
    <message>
        <source>не вказано особу, яка склала податкову накладну (поле «Склав»)</source>
        <translation>не вказано особу, яка склала податкову накладну (поле «Склав»)</translation>
    </message>
    <message>
        <source>не заповнено «Идентификационный код» особи «%1», яка склала податкову накладну</source>
        <translation>не заповнено «Идентификационный код» особи «%1», яка склала податкову накладну</translation>
    </message>
    <message>
        <source>«Идентификационный код» особи «%1» «%2» хибний: не 10 цифр з правильною контрольною цифрою і не серія та номер паспорта</source>
        <translation>«Идентификационный код» особи «%1» «%2» хибний: не 10 цифр з правильною контрольною цифрою і не серія та номер паспорта</translation>
    </message>
    <message>
        <source>не вказано замовника (покупця)</source>
        <translation>не вказано замовника (покупця)</translation>
    </message>
    <message>
        <source>не заповнено «Код плательщика НДС» покупця «%1» (індивідуальний податковий номер, 12 цифр)</source>
        <translation>не заповнено «Код плательщика НДС» покупця «%1» (індивідуальний податковий номер, 12 цифр)</translation>
    </message>
    <message>
        <source>«Код плательщика НДС» покупця «%1» має бути з 12 цифр, а не «%2»</source>
        <translation>«Код плательщика НДС» покупця «%1» має бути з 12 цифр, а не «%2»</translation>
    </message>
    <message>
        <source>не заповнено «Код ЕДРПОУ» покупця «%1»</source>
        <translation>не заповнено «Код ЕДРПОУ» покупця «%1»</translation>
    </message>
    <message>
        <source>«Код ЕДРПОУ» покупця «%1» «%2» хибний: не 8 цифр або не та контрольна цифра</source>
        <translation>«Код ЕДРПОУ» покупця «%1» «%2» хибний: не 8 цифр або не та контрольна цифра</translation>
    </message>
    <message>
        <source>немає жодної послуги: її платіжні доручення не оплачують рахунків з послугами</source>
        <translation>немає жодної послуги: її платіжні доручення не оплачують рахунків з послугами</translation>
    </message>
    <message>
        <source>рядок %1 «%2»</source>
        <translation>рядок %1 «%2»</translation>
    </message>
    <message>
        <source>рядок %1: немає назви послуги</source>
        <translation>рядок %1: немає назви послуги</translation>
    </message>
    <message>
        <source>%1: не заповнено «Код ДКПП» послуги в збірнику цін</source>
        <translation>%1: не заповнено «Код ДКПП» послуги в збірнику цін</translation>
    </message>
    <message>
        <source>%1: «Код ДКПП» «%2» не має вигляду 11.22, 11.22.3 ... 11.22.33-44.55</source>
        <translation>%1: «Код ДКПП» «%2» не має вигляду 11.22, 11.22.3 ... 11.22.33-44.55</translation>
    </message>
    <message>
        <source>%1: не заповнено «Одиниця виміру»</source>
        <translation>%1: не заповнено «Одиниця виміру»</translation>
    </message>
    <message>
        <source>%1: не заповнено «Код одиниці виміру» послуги в збірнику цін</source>
        <translation>%1: не заповнено «Код одиниці виміру» послуги в збірнику цін</translation>
    </message>
    <message>
        <source>%1: «Код одиниці виміру» «%2» має бути з 4 цифр</source>
        <translation>%1: «Код одиниці виміру» «%2» має бути з 4 цифр</translation>
    </message>
    <message>
        <source>%1: невідомий вид ПДВ %2</source>
        <translation>%1: невідомий вид ПДВ %2</translation>
    </message>
    <message>
        <source>%1: від&apos;ємні кількість, ціна або сума</source>
        <translation>%1: від&apos;ємні кількість, ціна або сума</translation>
    </message>
    <message>
        <source>Податкову накладну з кодом %1 не вдалося прочитати з бази даних.</source>
        <translation>Податкову накладну з кодом %1 не вдалося прочитати з бази даних.</translation>
    </message>
    <message>
        <source>Податкової накладної з кодом %1 немає в базі даних.</source>
        <translation>Податкової накладної з кодом %1 немає в базі даних.</translation>
    </message>
    <message>
        <source>: файл %1 уже записано для іншої податкової накладної з тим самим номером цього місяця</source>
        <translation>: файл %1 уже записано для іншої податкової накладної з тим самим номером цього місяця</translation>
    </message>
    <message>
        <source>: документ не відповідає схемі форми J1201016: %1</source>
        <translation>: документ не відповідає схемі форми J1201016: %1</translation>
    </message>
    <message>
        <source>: не вдалося записати файл %1 у папку %2</source>
        <translation>: не вдалося записати файл %1 у папку %2</translation>
    </message>
    <message>
        <source>Податкові накладні за %1 – %2 не вдалося прочитати з бази даних.</source>
        <translation>Податкові накладні за %1 – %2 не вдалося прочитати з бази даних.</translation>
    </message>
    <message>
        <source>Записано файлів: %1 у папку %2.</source>
        <translation>Записано файлів: %1 у папку %2.</translation>
    </message>
    <message>
        <source>Вивантаження перервано.</source>
        <translation>Вивантаження перервано.</translation>
    </message>
    <message>
        <source>Не записано: %1.</source>
        <translation>Не записано: %1.</translation>
    </message>
    <message>
        <source>... і ще %1.</source>
        <translation>... і ще %1.</translation>
    </message>
    <message>
        <source>Податкова накладна № %1 від %2</source>
        <translation>Податкова накладна № %1 від %2</translation>
    </message>
    <message>
        <source>(без дати)</source>
        <translation>(без дати)</translation>
    </message>
    <message>
        <source>Немає схеми податкової накладної %1.</source>
        <translation>Немає схеми податкової накладної %1.</translation>
    </message>
    <message>
        <source>Не вдалося прочитати схему податкової накладної %1.</source>
        <translation>Не вдалося прочитати схему податкової накладної %1.</translation>
    </message>
    <message>
        <source>Схема податкової накладної %1 пошкоджена: %2</source>
        <translation>Схема податкової накладної %1 пошкоджена: %2</translation>
    </message>
    <message>
        <source>файл не є документом XML</source>
        <translation>файл не є документом XML</translation>
    </message>
    <message>
        <source>документ не відповідає схемі</source>
        <translation>документ не відповідає схемі</translation>
    </message>
    <message>
        <source>документ не вдалося записати в кодуванні Windows-1251</source>
        <translation>документ не вдалося записати в кодуванні Windows-1251</translation>
    </message>
</context>
<context>
    <name>TaxInvoiceXmlCommands</name>
    <message>
        <source>Папка для файлів податкових накладних (XML)</source>
        <translation>Папка для файлів податкових накладних (XML)</translation>
    </message>
    <message>
        <source>Файл податкової накладної не записано.
%1</source>
        <translation>Файл податкової накладної не записано.
%1</translation>
    </message>
    <message>
        <source>Податкову накладну записано у файл
%1</source>
        <translation>Податкову накладну записано у файл
%1</translation>
    </message>
    <message>
        <source>Податкові накладні за %1 – %2.
</source>
        <translation>Податкові накладні за %1 – %2.
</translation>
    </message>
    <message>
        <source>Перелік усіх не записаних накладних скопійовано в буфер обміну.</source>
        <translation>Перелік усіх не записаних накладних скопійовано в буфер обміну.</translation>
    </message>
</context>
<context>
    <name>TemplateQuery</name>
    <message>
        <source>Запит шаблону не запущено: база даних не дала почати читання.</source>
        <translation>Запит шаблону не запущено: база даних не дала почати читання.</translation>
    </message>
</context>
<context>
    <name>Translations</name>
    <message>
        <source>Мова оригіналу</source>
        <translation>Мова оригіналу</translation>
    </message>
</context>
<context>
    <name>ViewFields</name>
    <message>
        <source>Код запису</source>
        <translation>Код запису</translation>
    </message>
    <message>
        <source>Адміністратор</source>
        <translation>Адміністратор</translation>
    </message>
    <message>
        <source>Реєстратор</source>
        <translation>Реєстратор</translation>
    </message>
    <message>
        <source>Строк здачі робіт, діб</source>
        <translation>Строк здачі робіт, діб</translation>
    </message>
    <message>
        <source>Всього до сплати</source>
        <translation>Всього до сплати</translation>
    </message>
    <message>
        <source>Сума оплати</source>
        <translation>Сума оплати</translation>
    </message>
    <message>
        <source>Дата оплати</source>
        <translation>Дата оплати</translation>
    </message>
    <message>
        <source>Коментарі</source>
        <translation>Коментарі</translation>
    </message>
    <message>
        <source>Оплачено</source>
        <translation>Оплачено</translation>
    </message>
    <message>
        <source>Передано замовнику</source>
        <translation>Передано замовнику</translation>
    </message>
    <message>
        <source>Повнистю виконано</source>
        <translation>Повністю виконано</translation>
    </message>
    <message>
        <source>Структурний підрозділ</source>
        <translation>Структурний підрозділ</translation>
    </message>
    <message>
        <source>Зареєстровано за №</source>
        <translation>Зареєстровано за №</translation>
    </message>
    <message>
        <source>Збірник</source>
        <translation>Збірник</translation>
    </message>
    <message>
        <source>Сплата ПДВ</source>
        <translation>Сплата ПДВ</translation>
    </message>
    <message>
        <source>Послуги надаються</source>
        <translation>Послуги надаються</translation>
    </message>
    <message>
        <source>Ціна без ПДВ</source>
        <translation>Ціна без ПДВ</translation>
    </message>
    <message>
        <source>Код послуг</source>
        <translation>Код послуг</translation>
    </message>
    <message>
        <source>Одиниця виміру</source>
        <translation>Одиниця виміру</translation>
    </message>
    <message>
        <source>Особа</source>
        <translation>Особа</translation>
    </message>
    <message>
        <source>Кад. №</source>
        <translation>Кад. №</translation>
    </message>
    <message>
        <source>Власник (користувач)</source>
        <translation>Власник (користувач)</translation>
    </message>
    <message>
        <source>Кількість точок</source>
        <translation>Кількість точок</translation>
    </message>
    <message>
        <source>Площа, кв.м.</source>
        <translation>Площа, кв.м.</translation>
    </message>
    <message>
        <source>Підстава виникнення права</source>
        <translation>Підстава виникнення права</translation>
    </message>
    <message>
        <source>Код платежу</source>
        <translation>Код платежу</translation>
    </message>
    <message>
        <source>МФО банку</source>
        <translation>МФО банку</translation>
    </message>
    <message>
        <source>Рахунок</source>
        <translation>Рахунок</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Призначення платежу</source>
        <translation>Призначення платежу</translation>
    </message>
    <message>
        <source>Сума</source>
        <translation>Сума</translation>
    </message>
    <message>
        <source>Форма проведених розрахунків</source>
        <translation>Форма проведених розрахунків</translation>
    </message>
    <message>
        <source>Платник</source>
        <translation>Платник</translation>
    </message>
    <message>
        <source>Код податкової</source>
        <translation>Код податкової</translation>
    </message>
    <message>
        <source>Виконавець</source>
        <translation>Виконавець</translation>
    </message>
    <message>
        <source>Склав</source>
        <translation>Склав</translation>
    </message>
    <message>
        <source>Всього</source>
        <translation>Всього</translation>
    </message>
    <message>
        <source>Дата виконання</source>
        <translation>Дата виконання</translation>
    </message>
    <message>
        <source>Код групи</source>
        <translation>Код групи</translation>
    </message>
    <message>
        <source>Дата прийняття</source>
        <translation>Дата прийняття</translation>
    </message>
    <message>
        <source>Номер документу</source>
        <translation>Номер документу</translation>
    </message>
    <message>
        <source>Найменування</source>
        <translation>Найменування</translation>
    </message>
    <message>
        <source>Коментар</source>
        <translation>Коментар</translation>
    </message>
    <message>
        <source>Вид послуги</source>
        <translation>Вид послуги</translation>
    </message>
    <message>
        <source>Категорія</source>
        <translation>Категорія</translation>
    </message>
    <message>
        <source>Порядковий номер</source>
        <translation>Порядковий номер</translation>
    </message>
    <message>
        <source>Назва для звіту</source>
        <translation>Назва для звіту</translation>
    </message>
    <message>
        <source>Вартість</source>
        <translation>Вартість</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Група</translation>
    </message>
    <message>
        <source>Кадастровий номер</source>
        <translation>Кадастровий номер</translation>
    </message>
    <message>
        <source>Реєстраторів</source>
        <translation>Реєстраторів</translation>
    </message>
    <message>
        <source>Код страны</source>
        <translation>Код країни</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Найменування</translation>
    </message>
    <message>
        <source>Код області</source>
        <translation>Код області</translation>
    </message>
    <message>
        <source>Назва області</source>
        <translation>Назва області</translation>
    </message>
    <message>
        <source>Номер області</source>
        <translation>Номер області</translation>
    </message>
    <message>
        <source>Відстань</source>
        <translation>Відстань</translation>
    </message>
    <message>
        <source>Час</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Рада</source>
        <translation>Рада</translation>
    </message>
    <message>
        <source>голова</source>
        <translation>голова</translation>
    </message>
    <message>
        <source>Земельні ресурси</source>
        <translation>Земельні ресурси</translation>
    </message>
    <message>
        <source>начальник</source>
        <translation>начальник</translation>
    </message>
    <message>
        <source>Код района</source>
        <translation>Код району</translation>
    </message>
    <message>
        <source>Расстояние</source>
        <translation>Відстань</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Совет</source>
        <translation>Рада</translation>
    </message>
    <message>
        <source>глава</source>
        <translation>голова</translation>
    </message>
    <message>
        <source>Земельные ресурсы</source>
        <translation>Земельні ресурси</translation>
    </message>
    <message>
        <source>Код ради</source>
        <translation>Код ради</translation>
    </message>
    <message>
        <source>Найменування ради</source>
        <translation>Найменування ради</translation>
    </message>
    <message>
        <source>Код записи</source>
        <translation>Код запису</translation>
    </message>
    <message>
        <source>Код области</source>
        <translation>Код області</translation>
    </message>
    <message>
        <source>Код совета </source>
        <translation>Код ради </translation>
    </message>
    <message>
        <source>Код населённого пункта</source>
        <translation>Код населеного пункту</translation>
    </message>
    <message>
        <source>Код типа населённого пункта</source>
        <translation>Код типу населеного пункту</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Код КУАТУ</source>
        <translation>Код КУАТУ</translation>
    </message>
    <message>
        <source>Тип улицы (проезда)</source>
        <translation>Тип вулиці (проїзду)</translation>
    </message>
    <message>
        <source>По улице (проезду)</source>
        <translation>По вулиці (проїзду)</translation>
    </message>
    <message>
        <source>Почтовый индекс</source>
        <translation>Поштовий індекс</translation>
    </message>
    <message>
        <source>Комментирии</source>
        <translation>Коментарі</translation>
    </message>
    <message>
        <source>Код типа улицы (проезда)</source>
        <translation>Код типу вулиці (проїзду)</translation>
    </message>
    <message>
        <source>Сокращённое наименование</source>
        <translation>Скорочене найменування</translation>
    </message>
    <message>
        <source>Фамилия Имя Отчество</source>
        <translation>Прізвище Ім&apos;я По батькові</translation>
    </message>
    <message>
        <source>кому ?</source>
        <translation>кому ?</translation>
    </message>
    <message>
        <source>кого ?</source>
        <translation>кого ?</translation>
    </message>
    <message>
        <source>Страна</source>
        <translation>Країна</translation>
    </message>
    <message>
        <source>Улица</source>
        <translation>Вулиця</translation>
    </message>
    <message>
        <source>Дом</source>
        <translation>Будинок</translation>
    </message>
    <message>
        <source>Корпус</source>
        <translation>Корпус</translation>
    </message>
    <message>
        <source>Квартира</source>
        <translation>Квартира</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Адреса</translation>
    </message>
    <message>
        <source>Телефон</source>
        <translation>Телефон</translation>
    </message>
    <message>
        <source>Гражданство</source>
        <translation>Громадянство</translation>
    </message>
    <message>
        <source>дата выдачи</source>
        <translation>дата видачі</translation>
    </message>
    <message>
        <source>выдан</source>
        <translation>виданий</translation>
    </message>
    <message>
        <source>Дата рождения</source>
        <translation>Дата народження</translation>
    </message>
    <message>
        <source>Вид документа</source>
        <translation>Вид документа</translation>
    </message>
    <message>
        <source>Идентификационный код</source>
        <translation>Ідентифікаційний код</translation>
    </message>
    <message>
        <source>Удостоверение водителя</source>
        <translation>Посвідчення водія</translation>
    </message>
    <message>
        <source>сокращённо</source>
        <translation>скорочено</translation>
    </message>
    <message>
        <source>Код ЕДРПОУ</source>
        <translation>Код ЄДРПОУ</translation>
    </message>
    <message>
        <source>Код предприятия</source>
        <translation>Код підприємства</translation>
    </message>
    <message>
        <source>Плательщика НДС</source>
        <translation>Платник ПДВ</translation>
    </message>
    <message>
        <source>Код УКУД</source>
        <translation>Код УКУД</translation>
    </message>
    <message>
        <source>Юридический адрес</source>
        <translation>Юридична адреса</translation>
    </message>
    <message>
        <source>Місце реєстрації</source>
        <translation>Місце реєстрації</translation>
    </message>
    <message>
        <source>Регистрация</source>
        <translation>Реєстрація</translation>
    </message>
    <message>
        <source>Форма собст-ти</source>
        <translation>Форма власн.</translation>
    </message>
    <message>
        <source>Дата регистрации</source>
        <translation>Дата реєстрації</translation>
    </message>
    <message>
        <source>Ліцензія Держкомзему</source>
        <translation>Ліцензія Держкомзему</translation>
    </message>
    <message>
        <source>Код плательщика НДС</source>
        <translation>Код платника ПДВ</translation>
    </message>
    <message>
        <source>Сотрудник</source>
        <translation>Працівник</translation>
    </message>
    <message>
        <source>Должность</source>
        <translation>Посада</translation>
    </message>
    <message>
        <source>Дата принятия на работу</source>
        <translation>Дата прийняття на роботу</translation>
    </message>
    <message>
        <source>Дата увольнения</source>
        <translation>Дата звільнення</translation>
    </message>
    <message>
        <source>Валюта</source>
        <translation>Валюта</translation>
    </message>
    <message>
        <source>Рахунок номер</source>
        <translation>Рахунок номер</translation>
    </message>
    <message>
        <source>Назва банку</source>
        <translation>Назва банку</translation>
    </message>
    <message>
        <source>Код 1</source>
        <translation>Код 1</translation>
    </message>
    <message>
        <source>Код 2</source>
        <translation>Код 2</translation>
    </message>
    <message>
        <source>Підстава</source>
        <translation>Підстава</translation>
    </message>
    <message>
        <source>Підстави</source>
        <translation>Підстави</translation>
    </message>
    <message>
        <source>відсутня</source>
        <translation>відсутня</translation>
    </message>
    <message>
        <source>перша категорія</source>
        <translation>перша категорія</translation>
    </message>
    <message>
        <source>друга категорія</source>
        <translation>друга категорія</translation>
    </message>
    <message>
        <source>третя категорія</source>
        <translation>третя категорія</translation>
    </message>
    <message>
        <source>поза категорією</source>
        <translation>поза категорією</translation>
    </message>
    <message>
        <source>юридичні</source>
        <translation>юридичні</translation>
    </message>
    <message>
        <source>фізичні</source>
        <translation>фізичні</translation>
    </message>
    <message>
        <source>з ПДВ</source>
        <translation>з ПДВ</translation>
    </message>
    <message>
        <source>без ПДВ</source>
        <translation>без ПДВ</translation>
    </message>
    <message>
        <source>Електронна пошта</source>
        <translation>Електронна пошта</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Облік фінансового забезпечення</source>
        <translation>Облік фінансового забезпечення</translation>
    </message>
</context>
<context>
    <name>report</name>
    <message>
        <source>Підготовлений звіт (*.h2r)</source>
        <translation>Підготовлений звіт (*.h2r)</translation>
    </message>
    <message>
        <source>Файл «%1» не вдалося відкрити.</source>
        <translation>Файл «%1» не вдалося відкрити.</translation>
    </message>
    <message>
        <source>Файл «%1» не є підготовленим звітом або пошкоджений.</source>
        <translation>Файл «%1» не є підготовленим звітом або пошкоджений.</translation>
    </message>
</context>
<context>
    <name>report::ReportLibrary</name>
    <message>
        <source>%1: набір даних «%2» не вдалося прочитати</source>
        <translation>%1: набір даних «%2» не вдалося прочитати</translation>
    </message>
    <message>
        <source>LocateData: у наборі даних «%1» немає поля «%2»</source>
        <translation>LocateData: у наборі даних «%1» немає поля «%2»</translation>
    </message>
    <message>
        <source>FilterData: фільтр «%1» набору даних «%2» не вдалося застосувати</source>
        <translation>FilterData: фільтр «%1» набору даних «%2» не вдалося застосувати</translation>
    </message>
    <message>
        <source>QuerySQL: сервер не виконав запит «%1»</source>
        <translation>QuerySQL: сервер не виконав запит «%1»</translation>
    </message>
    <message>
        <source>QuerySQL: шаблон може лише читати дані одним запитом SELECT, а не «%1»</source>
        <translation>QuerySQL: шаблон може лише читати дані одним запитом SELECT, а не «%1»</translation>
    </message>
    <message>
        <source>QuerySQL: запит «%1» не повертає рядків</source>
        <translation>QuerySQL: запит «%1» не повертає рядків</translation>
    </message>
</context>
<context>
    <name>report::ReportScript</name>
    <message>
        <source>сценарій виконувався довше за %1 с і його зупинено</source>
        <translation>сценарій виконувався довше за %1 с і його зупинено</translation>
    </message>
    <message>
        <source>помилка сценарію: %1</source>
        <translation>помилка сценарію: %1</translation>
    </message>
</context>
</TS>
